#include "versions/xmppacket.h"

#include <QXmlStreamReader>

namespace XmpPacket {

namespace {

constexpr char16_t kRdf[] = u"http://www.w3.org/1999/02/22-rdf-syntax-ns#";

bool isRdf(const QXmlStreamReader &reader, QLatin1StringView name)
{
    return reader.namespaceUri() == QStringView(kRdf) && reader.name() == name;
}

// The clock is read every so many tokens: often enough for any limit, and
// rarely enough that a normal packet does not notice.
constexpr int kTokensPerCheck = 64;

} // namespace

QString property(QByteArrayView xmp, QStringView namespaceUri, QStringView name, const Deadline &deadline,
                 const ReaderLimits &limits)
{
    QXmlStreamReader reader(xmp.first(qMin<qsizetype>(xmp.size(), qsizetype(limits.xmpBytes))).toByteArray());
    int depth = 0;
    int rdfDepth = 0;         // of the rdf:RDF element, once open
    int descriptionDepth = 0; // of a description at the top, while open
    int propertyDepth = 0;    // of the property asked for, while open
    QString text;
    int tokens = 0;
    while (!reader.atEnd()) {
        if (++tokens % kTokensPerCheck == 0 && deadline.passed())
            return {};
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > limits.xmpDepth)
                return {};
            if (propertyDepth > 0)
                break;
            if (rdfDepth == 0 && isRdf(reader, QLatin1StringView("RDF"))) {
                rdfDepth = depth;
            } else if (rdfDepth > 0 && depth == rdfDepth + 1 && isRdf(reader, QLatin1StringView("Description"))) {
                descriptionDepth = depth;
                for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                    if (attribute.namespaceUri() == namespaceUri && attribute.name() == name)
                        return attribute.value().toString();
                }
            } else if (descriptionDepth > 0 && depth == descriptionDepth + 1 && reader.namespaceUri() == namespaceUri
                       && reader.name() == name) {
                // The text itself, or an rdf:Alt or Seq of it, whose first
                // item is taken.
                propertyDepth = depth;
                text.clear();
            }
            break;
        case QXmlStreamReader::EndElement:
            if (propertyDepth > 0 && (depth == propertyDepth || !text.trimmed().isEmpty()))
                return text;
            if (depth == descriptionDepth)
                descriptionDepth = 0;
            if (depth == rdfDepth)
                rdfDepth = 0;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (propertyDepth > 0)
                text += reader.text();
            break;
        default:
            break;
        }
    }
    return {};
}

QByteArrayView find(QByteArrayView bytes)
{
    const qsizetype begin = bytes.indexOf(QByteArrayView("<?xpacket begin"));
    if (begin < 0)
        return {};
    const QByteArrayView packet = bytes.sliced(begin);
    const qsizetype end = packet.indexOf(QByteArrayView("<?xpacket end"));
    if (end < 0)
        return packet;
    const qsizetype close = packet.indexOf(QByteArrayView("?>"), end);
    return close < 0 ? packet : packet.first(close + 2);
}

} // namespace XmpPacket
