// One property of an XMP packet, the metadata that PDFs and images carry as
// RDF/XML.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace XmpPacket {

// The text of the simple property `name` in the namespace `namespaceUri`,
// written as an element or as an attribute of its description; empty when
// the packet has none or is not well-formed before it.
QString property(QByteArrayView xmp, QStringView namespaceUri, QStringView name);

// Namespaces of the properties read here.
inline constexpr char16_t kXmpBasic[] = u"http://ns.adobe.com/xap/1.0/";
inline constexpr char16_t kPdf[] = u"http://ns.adobe.com/pdf/1.3/";

} // namespace XmpPacket
