#include "desktop/filemanager1.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace FileManager1 {

namespace {
// A file manager that is started for the call may take a while to answer.
constexpr int kTimeoutMs = 15000;
} // namespace

void showItems(const QDBusConnection &bus, const QStringList &uris, QObject *context,
               const std::function<void(bool shown)> &done)
{
    if (!bus.isConnected()) {
        done(false);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                      QString::fromLatin1(kInterface), QStringLiteral("ShowItems"));
    call << uris << QString();
    // Not waited for: starting a file manager can take seconds, and the
    // window goes on meanwhile.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done] {
        watcher->deleteLater();
        done(!watcher->isError());
    });
}

} // namespace FileManager1
