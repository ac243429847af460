// The file items carried by a drag, whichever file manager it came from.
#pragma once

#include "files/fileitem.h"

#include <QList>

class QMimeData;
class QUrl;

namespace DropItems {

bool hasFileItems(const QMimeData *data);
// The local files of the drag, in its order. Names travel percent-encoded in
// the URLs, so a name that is not valid UTF-8 keeps its exact bytes.
QList<FileItem> fileItems(const QMimeData *data);
FileItem fileItemOf(const QUrl &url);
// The file URL of an item, its exact bytes percent-encoded.
QUrl urlOf(const FileItem &item);
// A drag's data for `items`: their file URLs, as file managers expect.
QMimeData *mimeDataOf(const QList<FileItem> &items);

} // namespace DropItems
