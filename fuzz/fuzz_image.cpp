// The image creator readers (JPEG segments and Exiv2's EXIF, PNG chunks and
// their inflating, TIFF and BigTIFF directories, Photoshop resources, the
// EPS header and XMP packets) on arbitrary file contents, under every image
// extension.
#include "fuzzsupport.h"
#include "fuzzcreators.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const char *const names[] = {"input.jpg", "input.png", "input.tif", "input.psd", "input.psb",
                                        "input.eps"};
    for (const char *name : names)
        FuzzCreators::check(FuzzSupport::asFile(name, data, size));
    return 0;
}
