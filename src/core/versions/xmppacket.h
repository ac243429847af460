// One property of an XMP packet, the metadata that PDFs and images carry as
// RDF/XML.
#pragma once

#include "versions/deadline.h"
#include "versions/readerlimits.h"

#include <QByteArrayView>
#include <QString>

namespace XmpPacket {

// The text of the simple property `name` in the namespace `namespaceUri` of
// the document itself: written as an element or as an attribute of a
// description at the top of the packet, never one of a resource nested in
// it (a placed image's history, pantry or derived-from). Empty when the
// packet has none, is not well-formed before it, or it lies past the bytes
// or the nesting the limits allow, or the deadline passes first.
QString property(QByteArrayView xmp, QStringView namespaceUri, QStringView name, const Deadline &deadline,
                 const ReaderLimits &limits = {});

// The packet that starts within `bytes` ("<?xpacket begin", up to its end
// marker or the end of `bytes`); empty when there is none.
QByteArrayView find(QByteArrayView bytes);

// Namespaces of the properties read here.
inline constexpr char16_t kXmpBasic[] = u"http://ns.adobe.com/xap/1.0/";
inline constexpr char16_t kPdf[] = u"http://ns.adobe.com/pdf/1.3/";

} // namespace XmpPacket
