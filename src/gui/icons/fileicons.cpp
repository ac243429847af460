#include "icons/fileicons.h"

#include "files/filekinds.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>

FileIcons &FileIcons::instance()
{
    static FileIcons icons;
    return icons;
}

// Kind texts need no icons, and the command line lists without a GUI
// application, so the icon theme is looked for only when an icon is asked.
void FileIcons::ensureIconTheme()
{
    if (m_iconThemeReady)
        return;
    m_iconThemeReady = true;
    // Without a desktop session (the offscreen platform of --list and the
    // tests) Qt searches only its resources for icon themes, so no theme
    // could ever be found; look where the freedesktop convention says.
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QString homeIcons = QDir::homePath() + QStringLiteral("/.icons");
    if (!searchPaths.contains(homeIcons) && QFileInfo(homeIcons).isDir())
        searchPaths << homeIcons;
    const QStringList dataIcons = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                            QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    for (const QString &path : dataIcons) {
        if (!searchPaths.contains(path))
            searchPaths << path;
    }
    if (searchPaths != QIcon::themeSearchPaths())
        QIcon::setThemeSearchPaths(searchPaths);

    // Without a desktop session Qt may not know any theme; pick one that the
    // set-up script installs so rows still get real file-type icons.
    if (!QIcon::hasThemeIcon(QStringLiteral("folder"))) {
        const QStringList candidates = {QStringLiteral("Adwaita"), QStringLiteral("breeze"),
                                        QStringLiteral("hicolor")};
        for (const QString &theme : candidates) {
            QIcon::setThemeName(theme);
            if (QIcon::hasThemeIcon(QStringLiteral("folder")))
                break;
        }
    }
    if (QIcon::fallbackThemeName().isEmpty())
        QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
}


QIcon FileIcons::iconForMime(const QMimeType &type)
{
    ensureIconTheme();
    auto it = m_icons.constFind(type.name());
    if (it != m_icons.constEnd())
        return *it;
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull() && type.name() == QLatin1String("inode/directory"))
        icon = QIcon::fromTheme(QStringLiteral("folder"));
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("text-x-generic"));
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("unknown"));
    m_icons.insert(type.name(), icon);
    return icon;
}

Picture FileIcons::picture(const FileItem &item, int points, FileKinds::Reading reading)
{
    const std::optional<FileItem::Stat> st = item.stat();
    return st ? picture(item, *st, points, reading) : Picture();
}

Picture FileIcons::picture(const FileItem &item, const FileItem::Stat &stat, int points, FileKinds::Reading reading)
{
    const QMimeType type = FileKinds::instance().mimeTypeOf(item, stat, reading);
    if (!type.isValid())
        return {};
    const QString key = type.name() + QLatin1Char('@') + QString::number(points);
    auto it = m_pictures.constFind(key);
    if (it != m_pictures.constEnd())
        return *it;

    const QIcon icon = iconForMime(type);
    Picture picture;
    picture.pointSize = points;
    auto render = [&](int pixels, qreal ratio) {
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        if (!icon.isNull()) {
            QPainter p(&image);
            icon.paint(&p, QRect(0, 0, pixels, pixels));
        }
        image.setDevicePixelRatio(ratio);
        return image;
    };
    picture.rep1x = render(points, 1.0);
    picture.rep2x = render(points * 2, 2.0);
    picture.icon = picture.toIcon();
    m_pictures.insert(key, picture);
    return picture;
}

namespace GetIconImage {

Picture GetIcon(const FileItem &item, qint64 size, FileKinds::Reading reading)
{
    if (item.isNull() || !item.exists())
        return {};
    return FileIcons::instance().picture(item, int(size), reading);
}

Picture GetIcon(const FileItem &item, const FileItem::Stat &stat, qint64 size)
{
    return FileIcons::instance().picture(item, stat, int(size));
}

} // namespace GetIconImage
