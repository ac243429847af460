// The language of a start: the program's own texts and the texts Qt draws
// itself (message box buttons, the print preview) follow the locale
// variables together, C and POSIX stay English, and a language nobody
// translated falls back to English without a word on standard error.
#include "localeenvironment.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestStartLanguage : public QObject
{
    Q_OBJECT

private slots:
    void followsTheLocale_data();
    void followsTheLocale();
};

void TestStartLanguage::followsTheLocale_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QString>("quit");
    QTest::addColumn<QString>("file");

    const QString en[] = {"Cancel", "Print Preview", "Quit", "File"};
    const QString ja[] = {"キャンセル", "印刷のプレビュー", "終了", "ファイル"};
    auto row = [](const char *name, const QStringList &variables, const QString (&texts)[4]) {
        QTest::newRow(name) << variables << texts[0] << texts[1] << texts[2] << texts[3];
    };

    row("japanese", {"LANG=ja_JP.UTF-8"}, ja);
    row("japanese by LANGUAGE", {"LANG=en_US.UTF-8", "LANGUAGE=ja:en"}, ja);
    row("english", {"LANG=en_US.UTF-8"}, en);
    row("english before japanese", {"LANG=ja_JP.UTF-8", "LANGUAGE=en:ja"}, en);
    row("unknown language", {"LANG=xx_XX.UTF-8"}, en);
    row("C ignores LANGUAGE", {"LANG=C", "LANGUAGE=ja"}, en);
    row("LC_ALL=POSIX wins", {"LC_ALL=POSIX", "LANG=ja_JP.UTF-8"}, en);
    row("C.UTF-8", {"LC_ALL=C.UTF-8", "LANGUAGE=ja"}, en);
    // Qt's own texts follow every language Qt ships, even where the program
    // itself has only English.
    QTest::newRow("german") << QStringList{"LANG=de_DE.UTF-8"} << "Abbrechen" << "Druckvorschau" << "Quit"
                            << "File";
}

void TestStartLanguage::followsTheLocale()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, cancel);
    QFETCH(QString, preview);
    QFETCH(QString, quit);
    QFETCH(QString, file);

    QTemporaryDir config;
    QVERIFY(config.isValid());
    QProcess probe;
    probe.setProcessEnvironment(localeEnvironment(variables, config.path()));
    probe.start(QStringLiteral(QUORLEX_START_LANGUAGE_PROBE), {});
    QVERIFY(probe.waitForFinished(120000));
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(probe.readAllStandardError()), QString());

    QHash<QString, QString> seen;
    for (const QString &line : QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty())
            seen.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));
    }
    // The mnemonic marker does not matter to the reader.
    QCOMPARE(seen.value(QStringLiteral("cancel")).remove(QLatin1Char('&')), cancel);
    QCOMPARE(seen.value(QStringLiteral("preview")), preview);
    QCOMPARE(seen.value(QStringLiteral("quit")), quit);
    QCOMPARE(seen.value(QStringLiteral("file")), file);
}

QTEST_GUILESS_MAIN(TestStartLanguage)
#include "tst_startlanguage.moc"
