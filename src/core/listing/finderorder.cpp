/*
 * Orders names as a file listing does. comparePrimary uses cached collator sort keys when the back
 * end honours numeric mode, and otherwise splits names into runs and compares them with
 * chunkedCompare. compare breaks primary ties by leading zeros, then case-sensitive collation,
 * then code units, so it returns 0 only for identical text. The key cache is mutable state that
 * const methods write, and it is emptied whole once it passes its limit.
 */
#include "listing/finderorder.h"

namespace {

int sign(qint64 v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Sums the zeros that open every digit run, not only the first: "a007b01" gives 2 + 1 = 3, and a
// lone "0" counts as one.
int leadingZeros(const QString &s)
{
    int zeros = 0;
    bool atRunStart = true;
    for (QChar c : s) {
        if (c.isDigit()) {
            if (atRunStart && c == QLatin1Char('0'))
                ++zeros;
            else
                atRunStart = false;
        } else {
            atRunStart = true;
        }
    }
    return zeros;
}

// Compares two runs of decimal digits by value, without overflow.
int compareDigitRuns(QStringView a, QStringView b)
{
    auto stripZeros = [](QStringView v) {
        qsizetype i = 0;
        while (i < v.size() - 1 && v[i] == QLatin1Char('0'))
            ++i;
        return v.mid(i);
    };
    a = stripZeros(a);
    b = stripZeros(b);
    // With zeros gone, a longer run is a larger number: "007" against "10" is one digit against
    // two, giving -1.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const int da = a[i].digitValue();
        const int db = b[i].digitValue();
        if (da != db)
            return da < db ? -1 : 1;
    }
    return 0;
}

constexpr qsizetype kKeyCacheLimit = 20000;

} // namespace

QLocale FinderOrder::collationLocale(const QLocale &locale)
{
    if (locale.language() == QLocale::C || locale.name() == QLatin1String("C"))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// m_numericWorks stays false under DigitRuns, or when either probe pair is not ordered
// numerically; comparePrimary then uses chunkedCompare.
FinderOrder::FinderOrder(const QLocale &locale, NumericMode mode)
{
    const QLocale l = collationLocale(locale);
    m_primary.setLocale(l);
    m_primary.setNumericMode(true);
    m_primary.setCaseSensitivity(Qt::CaseInsensitive);
    m_secondary.setLocale(l);
    m_secondary.setNumericMode(true);
    m_secondary.setCaseSensitivity(Qt::CaseSensitive);
    m_plain.setLocale(l);
    m_plain.setNumericMode(false);
    m_plain.setCaseSensitivity(Qt::CaseInsensitive);
    // Some collation back ends silently ignore numeric mode; then the digit
    // runs are compared here instead.
    m_numericWorks = mode == NumericMode::Detect
                     && m_primary.compare(QStringLiteral("file2"), QStringLiteral("file10")) < 0
                     && m_primary.compare(QStringLiteral("a9"), QStringLiteral("a10")) < 0;
}

QCollatorSortKey FinderOrder::primaryKey(const QString &text) const
{
    // Returned by value (a shared handle, cheap to copy): a reference into
    // the cache would dangle as soon as the key of the other name grows or
    // clears the cache.
    auto it = m_keys.constFind(text);
    if (it != m_keys.constEnd())
        return *it;
    // The whole cache is cleared rather than one key evicted, so it holds at most kKeyCacheLimit +
    // 1 keys.
    if (m_keys.size() > kKeyCacheLimit)
        m_keys.clear();
    return *m_keys.insert(text, m_primary.sortKey(text));
}

int FinderOrder::chunkedCompare(const QString &a, const QString &b) const
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = a[i].isDigit();
        const bool digitB = b[j].isDigit();
        qsizetype ei = i;
        qsizetype ej = j;
        // Each side takes its own longest run of one class, so "file2" against "file10" compares
        // "file" with "file", then 2 with 10 by value, giving -1.
        while (ei < a.size() && a[ei].isDigit() == digitA)
            ++ei;
        while (ej < b.size() && b[ej].isDigit() == digitB)
            ++ej;
        const QStringView ra = QStringView(a).mid(i, ei - i);
        const QStringView rb = QStringView(b).mid(j, ej - j);
        int c = 0;
        // A digit run against a letter run falls to the plain collator, as two letter runs do.
        if (digitA && digitB)
            c = compareDigitRuns(ra, rb);
        else
            c = sign(m_plain.compare(ra, rb));
        if (c != 0)
            return c;
        i = ei;
        j = ej;
    }
    // All paired runs matched, so the name with text left over sorts after its prefix.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

int FinderOrder::comparePrimary(const QString &a, const QString &b) const
{
    if (m_numericWorks) {
        const QCollatorSortKey keyA = primaryKey(a);
        const QCollatorSortKey keyB = primaryKey(b);
        return sign(keyA.compare(keyB));
    }
    return chunkedCompare(a, b);
}

int FinderOrder::compare(const QString &a, const QString &b) const
{
    if (a == b)
        return 0;
    int c = comparePrimary(a, b);
    if (c != 0)
        return c;
    // Splits primary ties such as "a01" and "a1": the one with fewer leading zeros, "a1", comes
    // first.
    const int za = leadingZeros(a);
    const int zb = leadingZeros(b);
    if (za != zb)
        return za < zb ? -1 : 1;
    c = sign(m_secondary.compare(a, b));
    if (c != 0)
        return c;
    return sign(QString::compare(a, b));
}
