/*
 * Answers Illustrator queries without reading the file: the system's kind and no application name.
 */
#include "versions/illustrator.h"

namespace Illustrator {

QString GetKind(const FileItem &item, const QString &)
{
    return item.systemKind();
}

QString GetAppName(const QString &)
{
    return {};
}

} // namespace Illustrator
