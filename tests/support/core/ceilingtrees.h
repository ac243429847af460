// Trees shaped to end right at the row ceiling of Expand All, or one row past
// it, for the command line's --list and --pdf.
//
// The ceiling counts the rows below the listed folder. Folder rows open from
// the last one up, a pass per level; none opens once the listing holds more
// than 500 rows, and a folder is read until the listing holds 502 (the last
// row's index past 500). So a single folder is listed whole up to 502 rows,
// and a listing that holds 501 may still have left a closed folder's rows
// out.
#pragma once

#include "testdir.h"

#include <QList>
#include <QTest>

namespace CeilingTrees {

// In `root`, a folder f0, f1, ... for each count, holding that many files
// and one invisible file, which the listing passes over (the ceiling may stop
// a folder just before it).
inline void make(TestDir &dir, const QString &root, const QList<int> &folders)
{
    for (int f = 0; f < folders.size(); ++f) {
        const QString folder = QStringLiteral("%1/f%2").arg(root).arg(f);
        dir.makeFile(folder + QStringLiteral("/.invisible"));
        for (int i = 0; i < folders[f]; ++i)
            dir.makeFile(QStringLiteral("%1/n%2").arg(folder).arg(i));
    }
}

// The columns "folders" (for make()), "listed" (the rows of the listing) and
// "cut" (whether rows of the tree are missing from it).
inline void addRows()
{
    QTest::addColumn<QList<int>>("folders");
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("cut");

    QTest::newRow("500 rows") << QList<int>{499} << 500 << false;
    QTest::newRow("502 rows in one folder") << QList<int>{501} << 502 << false;
    QTest::newRow("503 rows in one folder") << QList<int>{502} << 502 << true;
    QTest::newRow("501 rows, an empty folder left closed") << QList<int>{0, 499} << 501 << false;
    QTest::newRow("501 rows, a folder of one left closed") << QList<int>{1, 499} << 501 << true;
    QTest::newRow("502 rows, stopped after the last") << QList<int>{0, 500} << 502 << false;
    QTest::newRow("502 rows, stopped one short") << QList<int>{0, 501} << 502 << true;
}

} // namespace CeilingTrees
