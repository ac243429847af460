// Which application made a document that is neither Illustrator's nor
// InDesign's own: PDF, EPS, Photoshop, TIFF, JPEG, PNG and IDML files, read
// from their metadata: PDFs by qpdf, IDML packages by libzip, EXIF by
// Exiv2, the images' own structure by walks of their headers, every byte
// through a BoundedFile within the caps of ReaderLimits.
#pragma once

#include "files/fileitem.h"
#include "listing/listingoptions.h"
#include "versions/creatorname.h"
#include "versions/boundedfile.h"
#include "versions/readerlimits.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace Creators {

struct Creator {
    QString type;     // "PDF", "EPS", "PSD", "TIFF" and so on
    QString creator;  // the creator text as found, cleaned
    QString producer; // a PDF's producer, cleaned; empty elsewhere
    QString shown;    // the Kind column's text: "PDF from InDesign 2024 (19.0)"
    CreatorName::Label label; // what follows the type in `shown`, and the release it names
};

// The short type of a lower-case extension whose creator can be read, or an
// empty view.
QStringView typeFor(QStringView lowerExtension);

// The document's creator; nothing when its type has none to read, the file
// is no regular file, the metadata names none, the file is damaged, or the
// time limit of `options` or one of `limits` runs out. Safe on any thread.
std::optional<Creator> read(const FileItem &item, const ListingOptions &options, const ReaderLimits &limits = {});

// The same for a document of `type` (as typeFor gives it) already open as
// `file`.
std::optional<Creator> read(const QString &type, BoundedFile &file);

// An EPS file that Illustrator wrote, by the version text of its creator
// comment ("28.0.1"): "EPS from Illustrator 2024 (28.0)", the version as its
// creator. Nothing when the version names no release.
std::optional<Creator> illustratorEps(const QString &version);

// The Kind column's text for a type and a named creator, in the interface's
// language.
QString kindText(const QString &type, const QString &name);

} // namespace Creators
