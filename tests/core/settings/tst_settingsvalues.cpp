// The settings values as a hand-edited settings file gives them: the recent
// folders at their limit and one past it, in their order, and the numbers at
// the ends of their range. Each row says what a user would meet if it broke.
#include "settings/prefsclass.h"
#include "settings/settingsvalues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <limits>

namespace {

// A store holding `key` with the JSON value `value`, as a file would give it.
PrefsClass storeWith(const char *key, const QByteArray &value)
{
    PrefsClass store(QStringLiteral("Quorlex"));
    // The key is pasted into the JSON text without escaping; if the text does not parse,
    // document.object() is empty and the store gets no key at all.
    const QJsonDocument document = QJsonDocument::fromJson("{\"" + QByteArray(key) + "\":" + value + "}");
    const QJsonObject object = document.object();
    // Each member goes in through Set, so the value keeps the type the JSON parser gave it, as a
    // loaded file would.
    for (auto it = object.begin(); it != object.end(); ++it)
        store.Set(it.key(), it.value());
    return store;
}

// "/p0", "/p1", ... as a JSON array's elements, and as the paths.
QByteArray pathsJson(int from, int to)
{
    // The range is half-open: pathsJson(0, 9) gives nine elements, "/p0" to "/p8".
    QByteArrayList elements;
    for (int i = from; i < to; ++i)
        elements << "\"/p" + QByteArray::number(i) + '"';
    return elements.join(',');
}

QStringList paths(int from, int to)
{
    // Uses the same half-open range as pathsJson, so pathsJson(a, b) and paths(a, b) name the same
    // paths.
    QStringList list;
    for (int i = from; i < to; ++i)
        list << QStringLiteral("/p%1").arg(i);
    return list;
}

} // namespace

// Drives SettingsValues' readFrom and writeTo against a store built in memory, with no file
// involved.
class TestSettingsValues : public QObject
{
    Q_OBJECT

private slots:
    void recentFoldersRead_data();
    void recentFoldersRead();
    void recentFoldersRoundTrip_data();
    void recentFoldersRoundTrip();
    void timeLimitRead_data();
    void timeLimitRead();
};

void TestSettingsValues::recentFoldersRead_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("noticed"); // what a user meets when the row fails

    const QString limit = QString::number(SettingsValues::kRecentFoldersLimit);
    // Every row assumes a limit of 10, so this check fails first if the constant changes.
    QCOMPARE(limit, QStringLiteral("10"));
    QTest::newRow("9") << "[" + pathsJson(0, 9) + "]" << paths(0, 9) << "a folder missing from Open Recent";
    QTest::newRow("10, the limit") << "[" + pathsJson(0, 10) + "]" << paths(0, 10)
                                   << "the oldest folder missing from Open Recent";
    // Of eleven stored paths the first ten are kept, so the last one, the oldest, is the one
    // dropped.
    QTest::newRow("11, one past") << "[" + pathsJson(0, 11) + "]" << paths(0, 10)
                                  << "an eleventh entry in Open Recent, or the newest dropped instead of the oldest";
    // Entries passed over take no place: the tenth path still comes in.
    QTest::newRow("a repeat before the tenth path")
        << "[" + pathsJson(0, 9) + ",\"/p3\"," + pathsJson(9, 11) + "]" << paths(0, 10)
        << "the tenth folder missing after a repeat";
    // A repeat of "/p0" after ten entries is dropped: a duplicate keeps its first place.
    QTest::newRow("a repeat of the newest at the end") << "[" + pathsJson(0, 10) + ",\"/p0\"]" << paths(0, 10)
                                                       << "the newest folder listed twice";
    // The empty text and the 7 are skipped without taking one of the ten places, so "/p9" still
    // comes in and "/p10" does not.
    QTest::newRow("an empty text and a number before the tenth")
        << QByteArray("[\"\",7," + pathsJson(0, 11) + "]") << paths(0, 10) << "the tenth folder missing, or an empty entry";
    QTest::newRow("order as stored") << QByteArray("[\"/z\",\"/a\",\"/m\"]") << QStringList{"/z", "/a", "/m"}
                                     << "Open Recent sorted instead of newest first";
    QTest::newRow("empty") << QByteArray("[]") << QStringList() << "entries from nowhere";
    // A string where the array should be gives an empty list, replacing "/before".
    QTest::newRow("not an array") << QByteArray("\"/p0\"") << QStringList() << "a text taken for a folder";
}

void TestSettingsValues::recentFoldersRead()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, expected);
    QFETCH(QString, noticed);

    SettingsValues values;
    // "/before" shows whether readFrom replaces the old list; every expected list leaves it out.
    values.recentFolders = {QStringLiteral("/before")};
    values.readFrom(storeWith("RecentFolders", stored));
    QVERIFY2(values.recentFolders == expected,
             qPrintable(noticed + QStringLiteral(": ") + values.recentFolders.join(QLatin1Char(' '))));
}

void TestSettingsValues::recentFoldersRoundTrip_data()
{
    QTest::addColumn<QStringList>("recent");
    QTest::addColumn<QString>("noticed");

    QTest::newRow("none") << QStringList() << "a stale folder back in Open Recent";
    QTest::newRow("one") << QStringList{"/only"} << "the folder forgotten";
    QTest::newRow("the limit, newest first") << paths(0, 10) << "the order or the oldest lost at the next start";
    // Quotes, commas, brackets, a backslash and non-ASCII text must all survive writeTo and
    // readFrom unchanged.
    QTest::newRow("names JSON quotes") << QStringList{"/a \"b\", [c]", "/d\\e", "/日本語"}
                                       << "a path cut at its quote, comma or backslash";
}

void TestSettingsValues::recentFoldersRoundTrip()
{
    QFETCH(QStringList, recent);
    QFETCH(QString, noticed);

    SettingsValues saved = SettingsValues::firstStart();
    saved.recentFolders = recent;
    PrefsClass store(QStringLiteral("Quorlex"));
    saved.writeTo(store);
    // writeTo stores one array element per path, with none dropped or merged.
    QCOMPARE(store.Get(QStringLiteral("RecentFolders")).toArray().size(), recent.size());

    SettingsValues read = SettingsValues::firstStart();
    // "/stale" shows that readFrom replaces the list, even when the saved list is empty.
    read.recentFolders = {QStringLiteral("/stale")};
    read.readFrom(store);
    QVERIFY2(read.recentFolders == recent, qPrintable(noticed));
}

void TestSettingsValues::timeLimitRead_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<QString>("noticed");

    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    // The window shows the nearest of 0 to 3 seconds; a huge limit must stay
    // huge on its way there, not wrap round to a negative one.
    QTest::newRow("0") << QByteArray("0") << qint64(0) << "no limit read as another";
    QTest::newRow("3") << QByteArray("3") << qint64(3) << "the longest limit lost";
    // 2.9 gives 2 and -0.5 gives 0: fractions are cut toward zero.
    QTest::newRow("2.9") << QByteArray("2.9") << qint64(2) << "a fraction rounded up";
    QTest::newRow("-0.5") << QByteArray("-0.5") << qint64(0) << "a fraction rounded away from zero";
    QTest::newRow("2^63 - 1") << QByteArray("9223372036854775807") << max << "the largest limit wrapped round";
    // 2^63 is one past qint64's maximum; it stops at max, as 1e19 does, while -1e19 stops at min.
    QTest::newRow("2^63") << QByteArray("9223372036854775808") << max << "one past the largest wrapped round";
    QTest::newRow("1e19") << QByteArray("1e19") << max << "a huge limit wrapped round";
    QTest::newRow("-2^63") << QByteArray("-9223372036854775808") << min << "the smallest limit wrapped round";
    QTest::newRow("-1e19") << QByteArray("-1e19") << min << "a huge negative limit wrapped round";
    // Spaces around a number written as text are skipped, so " 3 " gives 3.
    QTest::newRow("text 3") << QByteArray("\" 3 \"") << qint64(3) << "a limit written as text lost";
    QTest::newRow("text inf") << QByteArray("\"inf\"") << max << "an endless limit wrapped round";
    // "nan" as text gives 1, neither the 2 set before nor 0.
    QTest::newRow("text nan") << QByteArray("\"nan\"") << qint64(1) << "no number read as one";
    QTest::newRow("text 2^63") << QByteArray("\"9223372036854775808\"") << max
                               << "one past the largest, as text, wrapped round";
}

void TestSettingsValues::timeLimitRead()
{
    QFETCH(QByteArray, stored);
    QFETCH(qint64, expected);
    QFETCH(QString, noticed);

    SettingsValues values;
    // 2 is expected only by the "2.9" row, so a readFrom that ignored the key would fail every
    // other row.
    values.timeOutSecAi = 2;
    values.readFrom(storeWith("TimeOutSecAi", stored));
    QVERIFY2(values.timeOutSecAi == expected, qPrintable(noticed + QStringLiteral(": ")
                                                         + QString::number(values.timeOutSecAi)));
}

QTEST_GUILESS_MAIN(TestSettingsValues)
#include "tst_settingsvalues.moc"
