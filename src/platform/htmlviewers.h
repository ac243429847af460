// Makes web views. The first request loads the web-engine plug-in; where it
// cannot be loaded, a plain text browser stands in, which shows pages of our
// own but fetches nothing from the network.
#pragma once

#include "platform/htmlviewer.h"

class QWidget;

namespace HtmlViewers {

HtmlViewer *create(QWidget *parent);

} // namespace HtmlViewers
