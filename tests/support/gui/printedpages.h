// The pages Print prints for a folder, composed on a whole sheet with no
// margins as --pdf writes them, written to a PDF and read back with poppler.
#pragma once

#include "pdftext.h"

#include <QPageSize>
#include <QString>

class FileItem;

// The listing of `folder` as a drop lists it, on sheets of `paper` in the
// file `pdfPath`; empty, with an error, when it could not be made.
PdfText printedPages(const FileItem &folder, const QPageSize &paper, const QString &pdfPath);
