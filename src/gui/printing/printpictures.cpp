/*
 * Loads the print pictures from the Qt resource file, each on its first call. The function-local
 * static is initialised only once, and the reference it returns stays valid for the rest of the
 * run.
 */
#include "printing/printpictures.h"

namespace PrintPictures {

namespace {
VectorPicture fromResources(const char *name)
{
    const QString n = QString::fromLatin1(name);
    // For "SortUp" the path is ":/resources/pictures/SortUp.svg", and the bare name is passed
    // along as well.
    return VectorPicture::load(QStringLiteral(":/resources/pictures/%1.svg").arg(n), n);
}
} // namespace

const VectorPicture &ArrowDown()
{
    static const VectorPicture picture = fromResources("ArrowDown");
    return picture;
}

const VectorPicture &ArrowLeft()
{
    static const VectorPicture picture = fromResources("ArrowLeft");
    return picture;
}

const VectorPicture &SortDown()
{
    static const VectorPicture picture = fromResources("SortDown");
    return picture;
}

const VectorPicture &SortUp()
{
    static const VectorPicture picture = fromResources("SortUp");
    return picture;
}

} // namespace PrintPictures
