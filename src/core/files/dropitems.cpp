/*
 * Converts between file items and the file URLs that a drag carries, working on each path's raw
 * bytes so that a name keeps its encoding. mimeDataOf and urlOf build a drag's data; hasFileItems
 * and fileItems read one and skip any URL that is not a local file.
 */
#include "files/dropitems.h"

#include <QMimeData>
#include <QUrl>

namespace DropItems {

FileItem fileItemOf(const QUrl &url)
{
    if (!url.isLocalFile())
        return {};
    // The fully encoded path is plain ASCII, so decoding its percent escapes gives back the name's
    // exact bytes rather than a UTF-8 reading of them.
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return bytes.isEmpty() ? FileItem() : FileItem(bytes);
}

QUrl urlOf(const FileItem &item)
{
    return QUrl::fromEncoded("file://" + item.nativePath().toPercentEncoding("/"), QUrl::StrictMode);
}

QMimeData *mimeDataOf(const QList<FileItem> &items)
{
    QList<QUrl> urls;
    for (const FileItem &item : items) {
        if (!item.isNull())
            urls << urlOf(item);
    }
    // If no item is non-null, the result is nullptr rather than empty drag data.
    if (urls.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}

bool hasFileItems(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &u) { return u.isLocalFile(); });
}

QList<FileItem> fileItems(const QMimeData *data)
{
    QList<FileItem> items;
    if (!data || !data->hasUrls())
        return items;
    for (const QUrl &url : data->urls()) {
        const FileItem item = fileItemOf(url);
        if (!item.isNull())
            items.append(item);
    }
    return items;
}

} // namespace DropItems
