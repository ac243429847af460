#include "versions/idmlcreator.h"

#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

#include <unistd.h>

namespace IdmlCreator {

namespace {

// The document element comes after a processing instruction or two; a
// designmap.xml without it in its first megabyte is not InDesign's.
constexpr qint64 kLargestRead = qint64(1) << 20;
constexpr qint64 kChunk = 16 * 1024;

struct CloseArchive {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct CloseEntry {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

} // namespace

QString domVersion(int fd)
{
    // libzip owns the descriptor it is given, so it gets one of its own.
    const int own = ::dup(fd);
    if (own < 0)
        return {};
    int error = 0;
    const std::unique_ptr<zip_t, CloseArchive> archive(zip_fdopen(own, ZIP_RDONLY, &error));
    if (!archive) {
        ::close(own);
        return {};
    }
    const zip_int64_t index = zip_name_locate(archive.get(), "designmap.xml", 0);
    if (index < 0)
        return {};
    const std::unique_ptr<zip_file_t, CloseEntry> entry(zip_fopen_index(archive.get(), zip_uint64_t(index), 0));
    if (!entry)
        return {};

    QXmlStreamReader reader;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    qint64 total = 0;
    while (total < kLargestRead) {
        const zip_int64_t n = zip_fread(entry.get(), chunk.data(), zip_uint64_t(chunk.size()));
        if (n <= 0)
            return {};
        total += n;
        reader.addData(QByteArray(chunk.constData(), qsizetype(n)));
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement)
                return reader.name() == QLatin1String("Document")
                    ? reader.attributes().value(QLatin1String("DOMVersion")).toString()
                    : QString();
        }
        if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return {};
    }
    return {};
}

} // namespace IdmlCreator
