/*
 * Maps a document's extension to a short type, opens only the files RegularFile accepts, and hands
 * a BoundedFile to the reader for that type: PDF, IDML, or the image and EPS reader. The raw
 * creator text becomes a CreatorName::Label and, with the type, the Kind column's text. An IDML
 * document is labelled only by its DOMVersion; other documents go through CreatorName::label. Any
 * exception from a reader or from the file yields nothing.
 */
#include "versions/creators.h"

#include "files/filedescriptor.h"
#include "files/regularfile.h"
#include "text/localized.h"
#include "versions/creatorname.h"
#include "versions/deadline.h"
#include "versions/idmlcreator.h"
#include "versions/imagecreator.h"
#include "versions/illustrator.h"
#include "versions/indesign.h"
#include "versions/pdfcreator.h"

#include <QRegularExpression>
#include <QVersionNumber>

#include <sys/stat.h>

namespace Creators {

namespace {

struct TypeOfExtension {
    QLatin1StringView extension;
    QStringView type;
};

constexpr TypeOfExtension kTypes[] = {
    {QLatin1StringView("pdf"), u"PDF"},   {QLatin1StringView("eps"), u"EPS"},
    {QLatin1StringView("psd"), u"PSD"},   {QLatin1StringView("psb"), u"PSB"},
    {QLatin1StringView("tif"), u"TIFF"},  {QLatin1StringView("tiff"), u"TIFF"},
    {QLatin1StringView("jpg"), u"JPEG"},  {QLatin1StringView("jpeg"), u"JPEG"},
    {QLatin1StringView("png"), u"PNG"},   {QLatin1StringView("idml"), u"IDML"},
};

// An IDML DOMVersion such as "19.0" names InDesign as its documents do.
CreatorName::Label inDesignOfDomVersion(const QString &version)
{
    // Only the start must match, so "19.0.1" gives major 19 and minor 0 just as "19.0" does.
    thread_local const QRegularExpression re(QStringLiteral("^([0-9]{1,6})\\.([0-9]{1,6})"));
    const QRegularExpressionMatch m = re.match(version.trimmed());
    if (!m.hasMatch())
        return {};
    const Release release{m.captured(1).toLongLong(), m.captured(2).toLongLong()};
    const QString text = InDesign::GetNameAndVersion({release.major, release.minor});
    // An empty name means InDesign names no release for these numbers, and the caller then shows
    // no creator for the IDML file.
    if (text.isEmpty())
        return {};
    return {QStringLiteral("InDesign"), release, text};
}

} // namespace

QStringView typeFor(QStringView lowerExtension)
{
    // The comparison is exact, so the caller must lower-case the extension first: "TIF" finds
    // nothing.
    for (const TypeOfExtension &t : kTypes) {
        if (lowerExtension == t.extension)
            return t.type;
    }
    return {};
}

std::optional<Creator> illustratorEps(const QString &version)
{
    const QString kind = Illustrator::kindOfVersion(version);
    if (kind.isEmpty())
        return std::nullopt;
    // The digits each part begins with, as the product name reads them.
    const QVersionNumber number = QVersionNumber::fromString(version);
    const Release release{number.majorVersion(), number.minorVersion()};
    Creator found;
    found.type = QStringLiteral("EPS");
    found.creator = CreatorName::cleaned(version);
    found.label = {QStringLiteral("Illustrator"), release, kind};
    found.shown = kindText(found.type, kind);
    return found;
}

QString kindText(const QString &type, const QString &name)
{
    // The type fills the lowest-numbered placeholder of the localized pattern and the name the
    // next.
    return Localized::kCreatedWith().arg(type, name);
}

std::optional<Creator> read(const FileItem &item, const ListingOptions &options, const ReaderLimits &limits)
{
    if (item.isNull())
        return std::nullopt;
    const QByteArray &name = item.nativeName();
    // The last dot counts, so "a.b.pdf" gives "pdf" and a name without a dot gives nothing.
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0)
        return std::nullopt;
    // Bytes that are not valid UTF-8 become replacement characters and so match no extension.
    const QString type = typeFor(QString::fromUtf8(name.mid(dot + 1)).toLower()).toString();
    if (type.isEmpty())
        return std::nullopt;

    // A FIFO or device named like a document is never opened.
    struct stat st;
    const FileDescriptor fd(RegularFile::open(item.nativePath(), &st));
    if (!fd.isOpen())
        return std::nullopt;
    // The time limit counts from here, so it covers the opening check and every read after it.
    const Deadline deadline(options.illustratorTimeLimitSecs);
    // The BoundedFile keeps references to the deadline and the limits, so both must outlive it;
    // all three end with this call.
    BoundedFile file(fd.get(), qint64(st.st_size), deadline, limits);
    return read(type, file);
}

std::optional<Creator> read(const QString &type, BoundedFile &file)
{
    Creator found;
    found.type = type;
    // The libraries throw on damaged and hostile files, and the file throws
    // when the read must stop; those show the system's kind like any file
    // whose creator is unknown.
    try {
        if (type == QLatin1String("PDF")) {
            const PdfCreator::Fields fields = PdfCreator::read(file);
            found.creator = CreatorName::cleaned(fields.creator);
            found.producer = CreatorName::cleaned(fields.producer);
        } else if (type == QLatin1String("IDML")) {
            found.creator = CreatorName::cleaned(IdmlCreator::domVersion(file));
            // An IDML label comes only from its DOMVersion; when it names no release there is no
            // fallback to the generic label below.
            found.label = inDesignOfDomVersion(found.creator);
            if (found.label.text.isEmpty())
                return std::nullopt;
        } else {
            // Images and EPS files are read as what their content is.
            found.creator = CreatorName::cleaned(ImageCreator::read(file));
        }
        // A reader that swallowed a refusal through readIntoOrFail may still return partial text;
        // m_stopped persists, so this rethrows and the partial result is dropped.
        file.check();
    } catch (...) {
        return std::nullopt;
    }
    if (found.label.text.isEmpty())
        found.label = CreatorName::label(found.creator.isEmpty() ? found.producer : found.creator);
    // An empty label text means the cleaned creator or producer was empty.
    if (found.label.text.isEmpty())
        return std::nullopt;
    found.shown = kindText(type, found.label.text);
    return found;
}

} // namespace Creators
