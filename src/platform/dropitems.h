// The file items carried by a drag, whichever file manager it came from.
#pragma once

#include "platform/fileitem.h"

#include <QList>

class QMimeData;
class QUrl;

namespace DropItems {

bool hasFileItems(const QMimeData *data);
// The local files of the drag, in its order. Names travel percent-encoded in
// the URLs, so a name that is not valid UTF-8 keeps its exact bytes.
QList<FileItem> fileItems(const QMimeData *data);
FileItem fileItemOf(const QUrl &url);

} // namespace DropItems
