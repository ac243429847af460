// The order in which the Finder lists names: runs of digits compare by their
// value, letter case does not separate names, and the user's language rules
// apply. Names that compare alike are ordered by finer rules (fewer leading
// zeros first, then letter case, then code points) so that a sort never
// depends on the order the file system happened to return.
#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QLocale>
#include <QString>

class FinderOrder
{
public:
    // How runs of digits are compared. Some collation back ends (the C/POSIX
    // locale without ICU among them) silently ignore numeric mode; Detect
    // notices that and then compares the runs here, which DigitRuns does
    // whatever the back end can do.
    enum class NumericMode { Detect, DigitRuns };

    explicit FinderOrder(const QLocale &locale = QLocale(), NumericMode mode = NumericMode::Detect);

    // -1 if a sorts before b, 0 if they are the same text, 1 otherwise.
    int compare(const QString &a, const QString &b) const;
    // The same order, without the finer rules: 0 when the Finder would
    // consider the two names alike.
    int comparePrimary(const QString &a, const QString &b) const;

    // The C/POSIX locale has no collation rules of its own; a real locale
    // stands in for it.
    static QLocale collationLocale(const QLocale &locale);

private:
    QCollatorSortKey primaryKey(const QString &text) const;
    int chunkedCompare(const QString &a, const QString &b) const;

    QCollator m_primary;   // numeric, case-insensitive
    QCollator m_secondary; // numeric, case-sensitive
    QCollator m_plain;     // case-insensitive, for the text between digit runs
    bool m_numericWorks = false;
    mutable QHash<QString, QCollatorSortKey> m_keys;
};
