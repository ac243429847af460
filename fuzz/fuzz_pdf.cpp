// The PDF creator reader (qpdf) on arbitrary file contents: damaged
// cross-references, object streams, encryption, compression bombs.
#include "fuzzsupport.h"
#include "fuzzcreators.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzCreators::check(FuzzSupport::asFile("input.pdf", data, size));
    return 0;
}
