// Both readers' product names for an arbitrary version text, and the label
// of an arbitrary creator field, read as a DSC comment's value too.
#include "fuzzsupport.h"
#include "versions/creatorname.h"
#include "versions/creatortext.h"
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
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &field : {text, CreatorText::fromDsc(bytes)}) {
        const CreatorName::Label label = CreatorName::label(field);
        // A named product leads its label; anything else is cut to its length.
        if (!label.product.isEmpty() && !label.text.startsWith(label.product + QLatin1Char(' ')))
            std::abort();
        if (label.product.isEmpty() && label.text.size() > 2 * CreatorName::kLongest + 1)
            std::abort();
    }
    return 0;
}
