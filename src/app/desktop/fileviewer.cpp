#include "desktop/fileviewer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QUrl>

namespace {
FileViewer *installed = nullptr;
}

FileViewer &FileViewer::current()
{
    static DesktopFileViewer desktop;
    return installed ? *installed : desktop;
}

void FileViewer::setCurrent(FileViewer *viewer)
{
    installed = viewer;
}

void DesktopFileViewer::showItem(const QByteArray &nativePath)
{
    const QUrl url = QUrl::fromEncoded("file://" + nativePath.toPercentEncoding("/"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    if (bus.isConnected() && bus.interface()
        && (bus.interface()->isServiceRegistered(service).value()
            || bus.interface()->activatableServiceNames().value().contains(service))) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                                          service, QStringLiteral("ShowItems"));
        call << QStringList{url.toString(QUrl::FullyEncoded)} << QString();
        const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ErrorMessage)
            return;
    }
    const qsizetype slash = nativePath.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? nativePath.left(slash) : QByteArray("/");
    QDesktopServices::openUrl(QUrl::fromEncoded("file://" + folder.toPercentEncoding("/")));
}
