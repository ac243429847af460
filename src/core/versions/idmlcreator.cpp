#include "versions/idmlcreator.h"

#include <QXmlStreamReader>
#include <QtEndian>

#include <zip.h>

#include <algorithm>
#include <memory>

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

// The archive as libzip reads it: through the bounded file, from the
// position it last sought, never past the size the file had.
struct Source {
    BoundedFile &file;
    qint64 at = 0;
    zip_error_t error = {};
};

zip_int64_t sourceCall(void *userdata, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    Source &source = *static_cast<Source *>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source.at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 n = source.file.readIntoOrFail(source.at, static_cast<char *>(data),
                                                    qint64(std::min<zip_uint64_t>(length, 1u << 30)));
        if (n < 0) {
            zip_error_set(&source.error, ZIP_ER_READ, 0);
            return -1;
        }
        source.at += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        zip_stat_t *stat = static_cast<zip_stat_t *>(data);
        zip_stat_init(stat);
        stat->size = zip_uint64_t(source.file.size());
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source.error, data, length);
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t to = zip_source_seek_compute_offset(zip_uint64_t(source.at),
                                                              zip_uint64_t(source.file.size()), data, length,
                                                              &source.error);
        if (to < 0)
            return -1;
        source.at = to;
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return source.at;
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&source.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The number of entries the archive's end record names, looked at before
// libzip reads them all into memory; -1 when there is no end record. A
// Zip64 archive names its count in a record of its own.
qint64 entryCount(BoundedFile &file)
{
    constexpr qint64 kEndRecord = 22;
    constexpr qint64 kLongestComment = 0xFFFF;
    const qint64 tailAt = std::max<qint64>(0, file.size() - kEndRecord - kLongestComment);
    const QByteArray tail = file.read(tailAt, file.size() - tailAt);
    const qsizetype end = tail.lastIndexOf(QByteArrayView("PK\x05\x06"));
    if (end < 0 || tail.size() - end < kEndRecord)
        return -1;
    const quint16 count = qFromLittleEndian<quint16>(tail.constData() + end + 10);
    if (count != 0xFFFF || end < 20)
        return count;
    // The Zip64 locator just before the end record points to the record.
    if (!tail.mid(end - 20, 4).startsWith("PK\x06\x07"))
        return count;
    const qint64 recordAt = qint64(qFromLittleEndian<quint64>(tail.constData() + end - 20 + 8));
    const QByteArray record = file.read(recordAt, 56);
    if (record.size() < 56 || !record.startsWith("PK\x06\x06"))
        return -1;
    return qint64(std::min<quint64>(qFromLittleEndian<quint64>(record.constData() + 32), quint64(1) << 62));
}

} // namespace

QString domVersion(BoundedFile &file)
{
    // libzip keeps every entry of the central directory in memory and walks
    // them without a clock.
    const qint64 entries = entryCount(file);
    if (entries < 0 || entries > file.limits().archiveEntries)
        return {};
    Source state{file};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_function_create(sourceCall, &state, &error);
    if (!source)
        return {};
    const std::unique_ptr<zip_t, CloseArchive> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        file.check();
        return {};
    }
    file.check();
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
        file.check();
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
