// Makes web views. The first request loads the web-engine plug-in; where it
// cannot be loaded, or where the engine's sandbox cannot run, a plain text
// browser stands in, which shows pages of our own but fetches nothing from
// the network.
#pragma once

#include "desktop/htmlviewer.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace HtmlViewers {

// Where the plug-in is looked for, for a program in `programFolder`: where
// an installation puts it, then beside the program in a build folder.
QStringList pluginFolders(const QString &programFolder);
// Looks in `folders` instead (a test run from a copy of its program); takes
// effect only before the plug-in is first looked for.
void setPluginFolders(const QStringList &folders);

// The file of the web-engine plug-in, loaded from the first folder that has
// one that loads; empty when there is none.
QString enginePlugin();

HtmlViewer *create(QWidget *parent);

} // namespace HtmlViewers
