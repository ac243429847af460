// The escaping of names and header texts for the command line on arbitrary
// bytes: nothing a terminal acts on comes out, and the escapes decode back
// to the very bytes.
#include "fuzzsupport.h"
#include "outputcheck.h"
#include "commandline/commandline.h"
#include "text/textescape.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray escaped = TextEscape::escapedUtf8(bytes);
    if (!QByteArrayView(escaped).isValidUtf8() || OutputCheck::hasTerminalControl(escaped))
        std::abort();
    if (OutputCheck::unescape(escaped) != bytes)
        std::abort();
    // The command line's texts come the same way, a leading U+FEFF included.
    const QString text = CommandLine::escapeField(bytes);
    if (text.toUtf8() != escaped || TextEscape::escaped(bytes) != text)
        std::abort();
    if (bytes.isValidUtf8() && CommandLine::escapeField(TextEscape::fromUtf8(bytes)) != text)
        std::abort();
    return 0;
}
