// How much of one document the creator readers take at most. Each cap keeps
// a hostile or damaged file from costing more time or memory than a real
// one ever needs; the readers' time limit holds on top of them. Tests lower
// them to show a fault with a small file.
#pragma once

#include <QtGlobal>

struct ReaderLimits {
    // Bytes of one document read from its file and handed to a library. A
    // PDF's cross-references of a million objects take 20 MB; more than this
    // is a damaged file that qpdf would scan whole to rebuild them, or a
    // packet, resource or chunk that no application writes.
    qint64 documentBytes = qint64(32) << 20;
    // The start of an XMP packet that is parsed. Applications write the
    // document's own properties first, in a few kilobytes; what follows can
    // be megabytes of history and ancestors that name nothing new.
    qint64 xmpBytes = qint64(4) << 20;
    // Elements nested in an XMP packet. A pantry's history sits about ten
    // deep; thousands of open elements are an attack on the parser's stack.
    int xmpDepth = 64;
    // Text chunks of a PNG looked at: writers add a handful.
    int pngTextChunks = 1000;
    // Chunks, segments or resources walked in one image before its text or
    // metadata must have come: image data comes in many small pieces, but a
    // million is a file made to stall a reader.
    int imageParts = 100000;
    // The text a compressed PNG chunk inflates to: an application's name is
    // short, a compression bomb is not.
    qint64 inflatedText = qint64(64) << 10;
    // Entries of an IDML archive: libzip keeps each in memory. A large
    // publication has a few thousand stories and spreads.
    qint64 archiveEntries = 20000;
};
