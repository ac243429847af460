// The InDesign reader on arbitrary file contents, under each of the document,
// template, book and library extensions.
#include "fuzzsupport.h"
#include "versions/indesign.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const char *const extensions[] = {"indd", "indt", "indb", "indl", "INDD"};
    const FileItem item = FuzzSupport::asFile("input.indd", data, size);
    for (const char *extension : extensions) {
        const QString ext = QString::fromLatin1(extension);
        const InDesign::VersionPair version = InDesign::GetVerHexToDec(item, ext);
        // Only one byte of each number is ever taken.
        if (version[0] < 0 || version[0] > 255 || version[1] < 0 || version[1] > 255)
            std::abort();
        if (InDesign::GetKind(item, ext).isEmpty())
            std::abort();
    }
    return 0;
}
