// Reading a Window1's list back in tests: rows by name, the names in list
// order, and stand-ins for the file manager.
#pragma once

#include "desktop/fileviewer.h"
#include "widgets/listbox.h"
#include "window/window1.h"

#include <QByteArrayList>
#include <QStringList>

namespace ListingHelpers {

// Names in list order; each child is indented by two spaces per level.
inline QStringList rowNames(const Window1 &window)
{
    QStringList names;
    const ListBox *list = window.ListBox1();
    for (int row = 0; row < list->rowCount(); ++row)
        names << QString(int(window.rowDepth(row) - 1) * 2, QLatin1Char(' ')) + list->cellText(row, 0);
    return names;
}

inline int rowNamed(const Window1 &window, const QString &name)
{
    const ListBox *list = window.ListBox1();
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->cellText(row, 0) == name)
            return row;
    }
    return -1;
}

} // namespace ListingHelpers

class RecordingFileViewer : public FileViewer
{
public:
    RecordingFileViewer() { FileViewer::setCurrent(this); }
    ~RecordingFileViewer() override { FileViewer::setCurrent(nullptr); }
    void showItem(const QByteArray &nativePath) override { shown << nativePath; }
    QByteArrayList shown;
};
