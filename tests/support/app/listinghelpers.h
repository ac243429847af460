// Reading a Window1's list back in tests: rows by name, the names in list
// order, each row's values as the list's model keeps them, and stand-ins for
// the file manager.
#pragma once

#include "desktop/fileviewer.h"
#include "models/listingmodel.h"
#include "widgets/listbox.h"
#include "window/window1.h"

#include <QByteArrayList>
#include <QStringList>
#include <QTest>

namespace ListingHelpers {

inline QVariant rowTag(const Window1 &window, int row, int column)
{
    return window.ListBox1()->cellTag(row, column);
}

inline FileItem rowItem(const Window1 &window, int row)
{
    return rowTag(window, row, ListingModel::NameColumn).value<FileItem>();
}

inline bool rowIsFolder(const Window1 &window, int row)
{
    return rowTag(window, row, ListingModel::KindColumn).toBool();
}

inline qint64 rowDepth(const Window1 &window, int row)
{
    return rowTag(window, row, ListingModel::DepthColumn).toLongLong();
}

// Whether the row's folder has been read; a row whose item had gone is shown
// open without being read.
inline bool rowIsExpanded(const Window1 &window, int row)
{
    return rowTag(window, row, ListingModel::ExpandedColumn).toBool();
}

inline quint64 rowLength(const Window1 &window, int row)
{
    return rowTag(window, row, ListingModel::SizeColumn).toULongLong();
}

// Names in list order; each child is indented by two spaces per level.
inline QStringList rowNames(const Window1 &window)
{
    QStringList names;
    const ListBox *list = window.ListBox1();
    for (int row = 0; row < list->rowCount(); ++row)
        names << QString(int(rowDepth(window, row) - 1) * 2, QLatin1Char(' ')) + list->cellText(row, 0);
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

// Opens the folder row named `name` as a click on its triangle does.
inline void openRow(Window1 &window, const QString &name)
{
    const int row = rowNamed(window, name);
    QVERIFY2(row >= 0, qPrintable(name));
    window.ListBox1()->setRowExpanded(row, true);
    QVERIFY2(window.ListBox1()->isRowExpanded(rowNamed(window, name)), qPrintable(name));
}

inline QString selectedName(const Window1 &window)
{
    const int row = window.ListBox1()->selectedRowIndex();
    return row < 0 ? QString() : window.ListBox1()->cellText(row, 0);
}

// Waits until the window's list has every kind read that it reads apart.
inline void waitForKinds(const Window1 &window)
{
    QTRY_COMPARE(window.ListBox1()->listModel()->kindsLeft(), 0);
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
