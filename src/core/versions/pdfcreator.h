// Reads who made a PDF from its metadata, through qpdf: the document's
// newest revision, with cross-reference and object streams, and encrypted
// files whose user password is empty.
#pragma once

#include "versions/boundedfile.h"

#include <QString>

namespace PdfCreator {

struct Fields {
    QString creator;  // XMP xmp:CreatorTool, else the Info dictionary's /Creator
    QString producer; // the Info dictionary's /Producer, else XMP pdf:Producer
};

// Only the objects on the way to the metadata are read, in blocks through
// `file`. Throws when the file cannot be read as a PDF or `file` stops the
// read.
Fields read(BoundedFile &file);

} // namespace PdfCreator
