// Both readers' product names for an arbitrary version text.
#include "fuzzsupport.h"
#include "versions/illustrator.h"
#include "versions/indesign.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString illustrator = Illustrator::GetAppName(text);
    const QString inDesign = InDesign::GetAppName(text);
    if (!inDesign.isEmpty() && !inDesign.startsWith(QLatin1String("InDesign ")))
        std::abort();
    Q_UNUSED(illustrator);
    return 0;
}
