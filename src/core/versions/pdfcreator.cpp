#include "versions/pdfcreator.h"

#include "versions/xmppacket.h"

#include <qpdf/InputSource.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>

namespace PdfCreator {

namespace {

// The file as qpdf reads it: in blocks read at offsets, each byte counted
// once against the document's budget however often qpdf looks at it again,
// and the deadline looked at on every call. A damaged file makes qpdf scan
// it whole to rebuild its cross-references; the budget ends that scan on a
// large file, and a file that shrinks under the scan ends it at once,
// whatever the time limit.
class BoundedInput : public InputSource
{
public:
    explicit BoundedInput(BoundedFile &file) : m_file(file) {}

    std::string const &getName() const override { return m_name; }
    qpdf_offset_t tell() override { return m_at; }
    void rewind() override { m_at = 0; }
    void seek(qpdf_offset_t offset, int whence) override
    {
        const qpdf_offset_t base = whence == SEEK_END ? m_file.size() : whence == SEEK_CUR ? m_at : 0;
        if (base + offset < 0)
            throw std::runtime_error("seek before the start");
        m_at = base + offset;
    }
    void unreadCh(char) override
    {
        if (m_at > 0)
            --m_at;
    }
    size_t read(char *buffer, size_t length) override
    {
        m_file.check();
        last_offset = m_at;
        size_t done = 0;
        while (done < length && m_at < m_file.size()) {
            if (m_at < m_blockAt || m_at >= m_blockAt + m_block.size())
                load();
            const qint64 from = m_at - m_blockAt;
            const size_t n = std::min<size_t>(length - done, size_t(m_block.size() - from));
            std::memcpy(buffer + done, m_block.constData() + from, n);
            done += n;
            m_at += qint64(n);
        }
        return done;
    }
    qpdf_offset_t findAndSkipNextEOL() override
    {
        // As qpdf's own sources do: the offset of the next CR or LF, and the
        // position past the run of them; at the end, the end. Searched a
        // block at a time, as a damaged file is searched from end to end.
        qpdf_offset_t eol = -1;
        while (m_at < m_file.size()) {
            m_file.check();
            if (m_at < m_blockAt || m_at >= m_blockAt + m_block.size())
                load();
            const char *from = m_block.constData() + (m_at - m_blockAt);
            const char *end = m_block.constData() + m_block.size();
            const char *found = std::find_if(from, end, [](char c) { return c == '\r' || c == '\n'; });
            if (eol < 0) {
                m_at += found - from;
                if (found == end)
                    continue;
                eol = m_at;
                from = found;
            }
            const char *past = std::find_if(from, end, [](char c) { return c != '\r' && c != '\n'; });
            m_at += past - from;
            if (past != end)
                break;
        }
        return eol < 0 ? m_at : eol;
    }

private:
    static constexpr qint64 kBlock = 64 * 1024;

    void load()
    {
        m_blockAt = m_at - m_at % kBlock;
        m_block = m_file.read(m_blockAt, kBlock);
        if (m_block.isEmpty())
            throw BoundedFile::Stopped("nothing read");
    }

    BoundedFile &m_file;
    const std::string m_name = "document";
    qpdf_offset_t m_at = 0;
    qint64 m_blockAt = 0;
    QByteArray m_block;
};

// Keeps the start of what a stream decodes to, and stops the decoding once
// it has enough.
class CappedBuffer : public Pipeline
{
public:
    struct Full : std::runtime_error {
        Full() : std::runtime_error("enough") {}
    };
    explicit CappedBuffer(qint64 cap) : Pipeline("metadata", nullptr), m_cap(cap) {}
    void write(unsigned char const *data, size_t length) override
    {
        const qint64 room = m_cap - m_data.size();
        m_data.append(reinterpret_cast<const char *>(data), qsizetype(std::min<qint64>(room, qint64(length))));
        if (qint64(length) >= room)
            throw Full();
    }
    void finish() override {}
    const QByteArray &data() const { return m_data; }

private:
    qint64 m_cap;
    QByteArray m_data;
};

QByteArray metadataOf(QPDF &pdf, BoundedFile &file)
{
    QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
    if (!metadata.isStream())
        return {};
    // A damaged or overlong metadata stream still leaves what was decoded,
    // and the Info dictionary, to read.
    CappedBuffer buffer(file.limits().xmpBytes);
    try {
        metadata.pipeStreamData(&buffer, 0, qpdf_dl_generalized, true);
    } catch (const BoundedFile::Stopped &) {
        throw;
    } catch (const std::exception &) {
    }
    file.check();
    return buffer.data();
}

// Where qpdf made a string of a token that is no object at all, as it
// recovers `/Creator ** 0 R`; such a string names nobody. Its warning and
// the string carry the same offset.
std::set<qpdf_offset_t> recoveredStrings(QPDF &pdf)
{
    std::set<qpdf_offset_t> offsets;
    for (const QPDFExc &warning : pdf.getWarnings()) {
        if (warning.getMessageDetail().find("treating as string") != std::string::npos)
            offsets.insert(warning.getFilePosition());
    }
    return offsets;
}

QString textOf(QPDFObjectHandle dictionary, const char *key, const std::set<qpdf_offset_t> &recovered)
{
    QPDFObjectHandle object = dictionary.getKey(key);
    if (!object.isString() || recovered.count(object.getParsedOffset()) > 0)
        return {};
    return QString::fromStdString(object.getUTF8Value());
}

} // namespace

Fields read(BoundedFile &file)
{
    auto input = std::make_shared<BoundedInput>(file);
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processInputSource(input, "");

    Fields fields;
    const QByteArray xmp = metadataOf(pdf, file);
    fields.creator = XmpPacket::property(xmp, XmpPacket::kXmpBasic, u"CreatorTool", file.deadline(), file.limits());
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    file.check();
    if (info.isDictionary()) {
        const std::set<qpdf_offset_t> recovered = recoveredStrings(pdf);
        if (fields.creator.trimmed().isEmpty())
            fields.creator = textOf(info, "/Creator", recovered);
        fields.producer = textOf(info, "/Producer", recovered);
    }
    if (fields.producer.trimmed().isEmpty())
        fields.producer = XmpPacket::property(xmp, XmpPacket::kPdf, u"Producer", file.deadline(), file.limits());
    file.check();
    return fields;
}

} // namespace PdfCreator
