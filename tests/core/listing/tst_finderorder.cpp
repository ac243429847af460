// The name order of the list: digits by value, letter case not separating
// names, the locale's rules, and a fixed order for names that compare alike.
#include "listing/finderorder.h"

#include <QtTest>

#include <algorithm>
#include <vector>

namespace {

// Every way the order is reached: through the collator under a real locale
// and under C, and through the digit runs compared by hand, which is what a
// system whose collator ignores numeric mode gets.
std::vector<FinderOrder> everyOrder()
{
    // Three orders: a real English locale, C, and C with digit runs compared by hand.
    return {FinderOrder(QLocale(QLocale::English, QLocale::UnitedStates)), FinderOrder(QLocale::c()),
            FinderOrder(QLocale::c(), FinderOrder::NumericMode::DigitRuns)};
}

} // namespace

class TestFinderOrder : public QObject
{
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
    // These data functions reuse compare_data, so every pair is checked under each locale and each
    // numeric mode.
    void compareUnderCLocale_data() { compare_data(); }
    void compareUnderCLocale();
    void compareUnderJapaneseLocale_data() { compare_data(); }
    void compareUnderJapaneseLocale();
    void compareByDigitRuns_data() { compare_data(); }
    void compareByDigitRuns();
    void namesAlikeDifferOnlyInTheFinerRules_data();
    void namesAlikeDifferOnlyInTheFinerRules();
    void sortedListIsTheSameWhateverTheInputOrder_data();
    void sortedListIsTheSameWhateverTheInputOrder();
    void cLocaleBorrowsRealCollationRules();
    void manyNamesKeepTheirOrder();

private:
    // checkPair calls QFETCH, so it works only from a test function whose data has the columns
    // "first" and "second".
    void checkPair(const FinderOrder &order);
};

void TestFinderOrder::compare_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    // Each row: `first` sorts strictly before `second`.
    QTest::newRow("file2 before file10") << "file2" << "file10";
    QTest::newRow("file9 before file10") << "file9" << "file10";
    QTest::newRow("numbers inside names") << "a2b" << "a10b";
    QTest::newRow("second number decides") << "v1.2" << "v1.10";
    // The numbers have 20 and 21 digits, beyond the range of a 64-bit integer, so they must be
    // compared by their digits.
    QTest::newRow("longer than 64 bits") << "x99999999999999999999" << "x100000000000000000000";
    QTest::newRow("case does not separate") << "apple" << "Banana";
    QTest::newRow("case does not separate, upper first") << "APPLE" << "banana";
    QTest::newRow("Report before reports") << "Report" << "reports";
    QTest::newRow("report before Reports") << "report" << "Reports";
    QTest::newRow("prefix first") << "file" << "file1";
    // Equal values with fewer leading zeros come first. Value decides before zeros, so 02 precedes
    // 3.
    QTest::newRow("2test before 02test") << "2test" << "02test";
    QTest::newRow("02test before 3test") << "02test" << "3test";
    QTest::newRow("002 after 02") << "img02" << "img002";
    QTest::newRow("digits before letters") << "9" << "a";
    QTest::newRow("digit name before letter name") << "100 files" << "a file";
    QTest::newRow("empty first") << "" << "a";
    QTest::newRow("accent after plain") << "resume" << "résumé";
    QTest::newRow("accent ignores case too") << "Résumé" << "resumes";
    QTest::newRow("Japanese numbers") << "ファイル2" << "ファイル10";
    QTest::newRow("full-width numbers") << "写真２" << "写真１０";
    QTest::newRow("hiragana order") << "あいう" << "かきく";
    QTest::newRow("katakana next to hiragana") << "アイウ" << "かきく";
    QTest::newRow("Latin before kana") << "zebra" << "あ";
    QTest::newRow("kana before kanji") << "かな" << "漢字";
}

void TestFinderOrder::checkPair(const FinderOrder &order)
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    // compare must return exactly -1, 0 or 1, not just a negative or positive number. Each pair is
    // also checked both ways round and against itself.
    QCOMPARE(order.compare(first, second), -1);
    QCOMPARE(order.compare(second, first), 1);
    QCOMPARE(order.compare(first, first), 0);
    QCOMPARE(order.compare(second, second), 0);
}

void TestFinderOrder::compare()
{
    checkPair(FinderOrder(QLocale(QLocale::English, QLocale::UnitedStates)));
}

void TestFinderOrder::compareUnderCLocale()
{
    checkPair(FinderOrder(QLocale::c()));
}

void TestFinderOrder::compareUnderJapaneseLocale()
{
    checkPair(FinderOrder(QLocale(QLocale::Japanese, QLocale::Japan)));
}

void TestFinderOrder::compareByDigitRuns()
{
    checkPair(FinderOrder(QLocale::c(), FinderOrder::NumericMode::DigitRuns));
}

void TestFinderOrder::namesAlikeDifferOnlyInTheFinerRules_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    // In each row the pair is equal under comparePrimary. Only the full compare tells the names
    // apart, with `first` before `second`.
    QTest::newRow("letter case") << "report" << "Report";
    QTest::newRow("all capitals") << "Report" << "REPORT";
    QTest::newRow("leading zero") << "2test" << "02test";
    QTest::newRow("more leading zeros") << "file01" << "file001";
    QTest::newRow("zeros before case") << "File2" << "file02";
    QTest::newRow("hiragana and katakana") << "あいう" << "アイウ";
    // Two spellings of one word that the file system keeps apart.
    QTest::newRow("decomposed before composed") << QStringLiteral("cafe\u0301") << QStringLiteral("caf\u00e9");
}

void TestFinderOrder::namesAlikeDifferOnlyInTheFinerRules()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    for (const FinderOrder &order : everyOrder()) {
        QCOMPARE(order.comparePrimary(first, second), 0);
        QCOMPARE(order.compare(first, second), -1);
        QCOMPARE(order.compare(second, first), 1);
    }
}

void TestFinderOrder::sortedListIsTheSameWhateverTheInputOrder_data()
{
    QTest::addColumn<QStringList>("sorted");

    // Each list is written in the expected order. Case, leading zeros and composed or decomposed
    // accents all break ties within a family.
    QTest::newRow("report family") << QStringList{"Rep", "report", "Report", "REPORT", "report 2", "Report 10",
                                                  "reports"};
    QTest::newRow("numbered files") << QStringList{"file", "file1", "file01", "file2", "file02", "file002",
                                                   "file3", "File3", "file10", "file100"};
    QTest::newRow("mixed") << QStringList{"1", "2", "10", "a", "B", "c", "ファイル1", "ファイル2", "ファイル10"};
    QTest::newRow("composed and decomposed") << QStringList{QStringLiteral("cafe"), QStringLiteral("Cafe"),
                                                            QStringLiteral("cafe\u0301"), QStringLiteral("caf\u00e9"),
                                                            QStringLiteral("cafes")};
}

void TestFinderOrder::sortedListIsTheSameWhateverTheInputOrder()
{
    QFETCH(QStringList, sorted);
    for (const FinderOrder &order : everyOrder()) {
        QStringList names = sorted;
        // The list is reversed first, then rotated by two after each round, so three different
        // input orders are sorted. stable_sort would keep any equal names in input order, which
        // changes between rounds, so passing shows no two names compare equal.
        std::reverse(names.begin(), names.end());
        for (int round = 0; round < 3; ++round) {
            std::stable_sort(names.begin(), names.end(),
                             [&](const QString &a, const QString &b) { return order.compare(a, b) < 0; });
            QCOMPARE(names, sorted);
            std::rotate(names.begin(), names.begin() + 2, names.end());
        }
    }
}

void TestFinderOrder::cLocaleBorrowsRealCollationRules()
{
    // The C locale takes its collation rules from English. A real locale such as Japanese is used
    // as it is.
    QCOMPARE(FinderOrder::collationLocale(QLocale::c()).language(), QLocale::English);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QCOMPARE(FinderOrder::collationLocale(japanese), japanese);
    // The process runs under the C locale in the tests, so the default
    // constructor must give the same numeric order.
    const FinderOrder systemOrder;
    QCOMPARE(systemOrder.compare(QStringLiteral("file2"), QStringLiteral("file10")), -1);
    QCOMPARE(systemOrder.comparePrimary(QStringLiteral("Report"), QStringLiteral("report")), 0);
}

void TestFinderOrder::manyNamesKeepTheirOrder()
{
    // More names than one comparison cache holds, compared in an order that
    // keeps adding new ones, so the cache is refilled mid-sort.
    const FinderOrder order(QLocale(QLocale::English, QLocale::UnitedStates));
    QStringList names;
    // The names are added in descending order, from "name 25000" down to "name 1", so the sort
    // must reverse them completely.
    for (int i = 25000; i > 0; --i)
        names << QStringLiteral("name %1").arg(i);
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) { return order.compare(a, b) < 0; });
    QCOMPARE(names.first(), QStringLiteral("name 1"));
    QCOMPARE(names.at(1), QStringLiteral("name 2"));
    QCOMPARE(names.at(9), QStringLiteral("name 10"));
    QCOMPARE(names.last(), QStringLiteral("name 25000"));
    // Every position is checked: the name at index i must be "name i+1".
    for (int i = 1; i < names.size(); ++i)
        QCOMPARE(names.at(i), QStringLiteral("name %1").arg(i + 1));
}

QTEST_GUILESS_MAIN(TestFinderOrder)
#include "tst_finderorder.moc"
