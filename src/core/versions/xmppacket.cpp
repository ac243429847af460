#include "versions/xmppacket.h"

#include <QXmlStreamReader>

namespace XmpPacket {

QString property(QByteArrayView xmp, QStringView namespaceUri, QStringView name)
{
    QXmlStreamReader reader(xmp.toByteArray());
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.namespaceUri() == namespaceUri && reader.name() == name) {
            // An element holds the text, or an rdf:Alt/Seq of it, whose first
            // item is taken.
            QString text;
            int depth = 1;
            while (depth > 0 && !reader.atEnd()) {
                switch (reader.readNext()) {
                case QXmlStreamReader::StartElement:
                    ++depth;
                    break;
                case QXmlStreamReader::EndElement:
                    --depth;
                    if (depth >= 1 && !text.trimmed().isEmpty())
                        return text;
                    break;
                case QXmlStreamReader::Characters:
                    text += reader.text();
                    break;
                default:
                    break;
                }
            }
            return reader.hasError() ? QString() : text;
        }
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            if (attribute.namespaceUri() == namespaceUri && attribute.name() == name)
                return attribute.value().toString();
        }
    }
    return {};
}

} // namespace XmpPacket
