// The IDML reader (libzip and the XML reader) on arbitrary file contents.
#include "fuzzsupport.h"
#include "fuzzcreators.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzCreators::check(FuzzSupport::asFile("input.idml", data, size));
    return 0;
}
