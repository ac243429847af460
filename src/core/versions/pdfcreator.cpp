#include "versions/pdfcreator.h"

#include "versions/xmppacket.h"

#include <qpdf/FileInputSource.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <unistd.h>

namespace PdfCreator {

namespace {

// A metadata stream is a few kilobytes; one far larger is no metadata worth
// decoding, or a compression bomb.
constexpr size_t kLargestMetadata = size_t(4) << 20;

struct TimeUp : std::runtime_error {
    TimeUp() : std::runtime_error("time limit") {}
};

// The file as qpdf reads it, which gives up once the deadline has passed: a
// damaged file makes qpdf scan it whole to rebuild its cross-references.
class LimitedInput : public FileInputSource
{
public:
    LimitedInput(FILE *file, const Deadline &deadline)
        : FileInputSource("document", file, true)
        , m_deadline(deadline)
    {
    }
    size_t read(char *buffer, size_t length) override
    {
        check();
        return FileInputSource::read(buffer, length);
    }
    qpdf_offset_t findAndSkipNextEOL() override
    {
        check();
        return FileInputSource::findAndSkipNextEOL();
    }

private:
    void check() const
    {
        if (m_deadline.passed())
            throw TimeUp();
    }
    const Deadline &m_deadline;
};

// Keeps what a stream decodes to, up to a size.
class CappedBuffer : public Pipeline
{
public:
    CappedBuffer() : Pipeline("metadata", nullptr) {}
    void write(unsigned char const *data, size_t length) override
    {
        if (m_data.size() + length > kLargestMetadata)
            throw std::length_error("metadata too large");
        m_data.append(reinterpret_cast<const char *>(data), qsizetype(length));
    }
    void finish() override {}
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

QString textOf(QPDFObjectHandle object)
{
    return object.isString() ? QString::fromStdString(object.getUTF8Value()) : QString();
}

QByteArray metadataOf(QPDF &pdf)
{
    QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
    if (!metadata.isStream())
        return {};
    // A damaged metadata stream still leaves the Info dictionary to read.
    try {
        CappedBuffer buffer;
        if (!metadata.pipeStreamData(&buffer, 0, qpdf_dl_generalized, true))
            return {};
        return buffer.data();
    } catch (const TimeUp &) {
        throw;
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

Fields read(int fd, const Deadline &deadline)
{
    // qpdf reads through its own stream, on a descriptor of its own.
    const int own = ::dup(fd);
    FILE *file = own >= 0 ? ::fdopen(own, "rb") : nullptr;
    if (!file) {
        if (own >= 0)
            ::close(own);
        throw std::runtime_error("cannot open");
    }
    auto input = std::make_shared<LimitedInput>(file, deadline);
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processInputSource(input, "");

    Fields fields;
    const QByteArray xmp = metadataOf(pdf);
    fields.creator = XmpPacket::property(xmp, XmpPacket::kXmpBasic, u"CreatorTool");
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    if (info.isDictionary()) {
        if (fields.creator.trimmed().isEmpty())
            fields.creator = textOf(info.getKey("/Creator"));
        fields.producer = textOf(info.getKey("/Producer"));
    }
    if (fields.producer.trimmed().isEmpty())
        fields.producer = XmpPacket::property(xmp, XmpPacket::kPdf, u"Producer");
    return fields;
}

} // namespace PdfCreator
