// The Illustrator reader on arbitrary file contents, under each of the
// document extensions.
#include "fuzzsupport.h"
#include "versions/illustrator.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const char *const names[] = {"input.ai", "input.eps", "input.ait"};
    static const char *const extensions[] = {"ai", "eps", "ait"};
    for (int i = 0; i < 3; ++i) {
        const FileItem item = FuzzSupport::asFile(names[i], data, size);
        if (Illustrator::GetKind(item, QString::fromLatin1(extensions[i]), 0).isEmpty())
            std::abort(); // there is always a kind text, if only the system's
    }
    return 0;
}
