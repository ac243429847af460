// First-match replacement, its guard against lone anchors and the notice it
// hands its caller.
#include "text/texts.h"
#include "text/regextools.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

class TestRegExTools : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void replace_data();
    void replace();
    void loneMetacharacter_data();
    void loneMetacharacter();
    void alertFollowsInterfaceLanguage();
    void malformedPatternReportsAndYieldsEmpty();
    void optionsDoNotCarryOver();
    void replaceFromManyThreadsAtOnce();
};

// Runs before every test function.
void TestRegExTools::init()
{
    // Setting English first means the notices compared below come out in English, whatever
    // language an earlier test left behind.
    Texts::setInterfaceLanguage(QStringLiteral("en"));
}

void TestRegExTools::cleanup()
{
    Texts::setInterfaceLanguage({});
}

void TestRegExTools::replace_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("expected");

    // An empty source yields an empty result with no notice.
    QTest::newRow("empty source") << "" << "a" << "b" << qint64(0) << true << "";
    // An empty pattern returns the source unchanged and, unlike the lone anchors, raises no
    // notice.
    QTest::newRow("empty pattern") << "abc" << "" << "x" << qint64(0) << true << "abc";
    QTest::newRow("first match only") << "a1b1" << "1" << "2" << qint64(0) << true << "a2b1";
    QTest::newRow("no match leaves text") << "abc" << "x" << "y" << qint64(0) << true << "abc";
    QTest::newRow("empty replacement deletes") << "abc" << "b" << "" << qint64(0) << true << "ac";
    QTest::newRow("case sensitive") << "ABC" << "b" << "x" << qint64(0) << true << "ABC";
    QTest::newRow("case ignored") << "ABC" << "b" << "x" << qint64(0) << false << "AxC";
    // The greedy .+ backs off until "0f0000" matches. The first group then takes "0d", six zeros
    // are skipped, the second group takes "00", and .* eats "ff". Because the whole string
    // matched, the result is just "0d.00".
    QTest::newRow("groups") << "aa0f00000d00000000ff" << ".+0f0000(..)000000(..).*" << "\\1.\\2" << qint64(0)
                            << true << "0d.00";
    // A reference to a group the pattern lacks stays literal: \2 is kept as written, and \1
    // becomes "a".
    QTest::newRow("unknown group is literal") << "ab" << "(a)" << "\\2\\1" << qint64(0) << true << "\\2ab";
    QTest::newRow("whole match") << "ab" << "a" << "[\\0]" << qint64(0) << true << "[a]b";
    QTest::newRow("leading bracket") << "[\"a\",\"b\"]" << "^\\[" << "" << qint64(0) << true << "\"a\",\"b\"]";
    QTest::newRow("trailing brace") << "{\"k\":1}" << "}$" << "" << qint64(0) << true << "{\"k\":1";
    // A brace that cannot be a quantifier is taken literally, even right after ^.
    QTest::newRow("brace anchored at start") << "{x}" << "^{" << "" << qint64(0) << true << "x}";
    // The lazy match removes only "<a>". The greedy one spans "<a><b>" and leaves "!".
    QTest::newRow("lazy") << "<a><b>" << "<.+?>" << "" << qint64(0) << true << "<b>";
    QTest::newRow("greedy") << "<a><b>!" << "<.+>" << "" << qint64(0) << true << "!";
    QTest::newRow("start skips earlier match") << "aXbX" << "X" << "Y" << qint64(2) << true << "aXbY";
    // ^ anchors at the start of the subject, not at the start offset, so searching from offset 2
    // finds nothing.
    QTest::newRow("anchor not at start offset") << "abab" << "^a" << "x" << qint64(2) << true << "abab";
    QTest::newRow("start past end, no match") << "abc" << "a" << "z" << qint64(10) << true << "abc";
    // A start past the end behaves as the end. "a" is not found there, but \z matches and the
    // replacement is appended.
    QTest::newRow("start past end, match at end") << "abc" << "\\z" << "!" << qint64(99) << true << "abc!";
    // A negative start searches from the beginning.
    QTest::newRow("negative start") << "abc" << "a" << "z" << qint64(-3) << true << "zbc";
    // Three UTF-8 bytes per character: the search starts at byte 6.
    QTest::newRow("start counts characters") << QString::fromUtf8("日本日本") << QString::fromUtf8("日") << "x"
                                             << qint64(2) << true << QString::fromUtf8("日本x本");
    // The offset counts each surrogate pair as a single character, so start 2 skips two emoji and
    // the third one is replaced.
    QTest::newRow("surrogate pair is one character")
        << QString::fromUtf8("😀😀😀") << QString::fromUtf8("😀") << "x" << qint64(2) << true
        << QString::fromUtf8("😀😀x");
    // Only a metacharacter standing alone is refused; \B inside a longer pattern works.
    QTest::newRow("boundary inside a pattern") << "ab" << "a\\B" << "" << qint64(0) << true << "b";
}

void TestRegExTools::replace()
{
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(qint64, start);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, expected);

    QString notice;
    // Every valid row must leave the notice empty.
    QCOMPARE(RegExTools::Replace(source, pattern, replacement, start, caseSensitive, &notice), expected);
    QCOMPARE(notice, QString());
}

void TestRegExTools::loneMetacharacter_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("caret") << "^";
    QTest::newRow("dollar") << "$";
    QTest::newRow("word boundary") << "\\b";
    QTest::newRow("capital B") << "\\B";
}

void TestRegExTools::loneMetacharacter()
{
    QFETCH(QString, pattern);
    QString notice;
    // A lone anchor returns the text unchanged and puts the alert in the notice.
    QCOMPARE(RegExTools::Replace(QStringLiteral("a b"), pattern, QStringLiteral("x"), 0, true, &notice),
             QStringLiteral("a b"));
    QCOMPARE(notice, QStringLiteral("Metacharacters ^ $ \\b cannot be used alone."));
    // Without a place for the notice the text is the same.
    QCOMPARE(RegExTools::Replace(QStringLiteral("a b"), pattern, QStringLiteral("x")), QStringLiteral("a b"));
}

void TestRegExTools::alertFollowsInterfaceLanguage()
{
    const QString japanese = QString::fromUtf8("メタ文字 ^ $ \\b は単独では使用できません。");
    QCOMPARE(RegExTools::kAlert_Metacharacters(QStringLiteral("ja")), japanese);
    QCOMPARE(RegExTools::kAlert_Metacharacters(QStringLiteral("en")),
             QStringLiteral("Metacharacters ^ $ \\b cannot be used alone."));

    Texts::setInterfaceLanguage(QStringLiteral("ja"));
    QString notice;
    // The notice follows the language set just above, not the English that init set.
    RegExTools::Replace(QStringLiteral("abc"), QStringLiteral("$"), {}, 0, true, &notice);
    QCOMPARE(notice, japanese);
}

void TestRegExTools::malformedPatternReportsAndYieldsEmpty()
{
    QString message;
    // A malformed pattern yields an empty string rather than the source. The message is a fixed
    // prefix followed by the engine's own error text.
    QCOMPARE(RegExTools::Replace(QStringLiteral("a(b"), QStringLiteral("("), QStringLiteral("x"), 0, true, &message),
             QString());
    QVERIFY2(message.startsWith(QStringLiteral("RegEx error: \n")), qPrintable(message));
    QVERIFY2(message.size() > QStringLiteral("RegEx error: \n").size(), "the engine's own message follows");
}

void TestRegExTools::optionsDoNotCarryOver()
{
    // These calls run back to back with opposite case flags. The second must not inherit the first
    // one's case-insensitivity.
    QCOMPARE(RegExTools::Replace(QStringLiteral("ABC"), QStringLiteral("b"), QStringLiteral("x"), 0, false),
             QStringLiteral("AxC"));
    QCOMPARE(RegExTools::Replace(QStringLiteral("ABC"), QStringLiteral("b"), QStringLiteral("x"), 0, true),
             QStringLiteral("ABC"));
}

// The header reader calls Replace from every worker at once; each call must
// see only its own pattern and options, whatever the others are doing.
void TestRegExTools::replaceFromManyThreadsAtOnce()
{
    struct Case {
        QString source, pattern, replacement;
        bool caseSensitive;
        QString expected;
    };
    const QList<Case> cases = {
        {"aa0f00000d00000000ff", ".+0f0000(..)000000(..).*", "\\1.\\2", true, "0d.00"},
        {"ABC", "b", "x", false, "AxC"},
        {"ABC", "b", "x", true, "ABC"},
        {"<a><b>", "<.+?>", "", true, "<b>"},
    };
    // More threads than cases, and more than the processors of a small
    // machine, so that every pair of patterns meets.
    constexpr int kThreads = 8;
    // Rounds per thread.
    constexpr int kRounds = 2000;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&cases, &wrong, t] {
            for (int round = 0; round < kRounds; ++round) {
                // (t + round) % size starts each thread on a different case and rotates them, so
                // at any moment the threads are running different patterns and options.
                const Case &c = cases.at((t + round) % cases.size());
                if (RegExTools::Replace(c.source, c.pattern, c.replacement, 0, c.caseSensitive) != c.expected)
                    ++wrong;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // The atomic count is read only after every thread has joined.
    QCOMPARE(wrong.load(), 0);
}

QTEST_MAIN(TestRegExTools)
#include "tst_regextools.moc"
