/*
 * Gives an InDesign file the kind its system reports, whatever the extension.
 */
#include "versions/indesign.h"

namespace InDesign {

QString GetKind(const FileItem &item, const QString &)
{
    return item.systemKind();
}

} // namespace InDesign
