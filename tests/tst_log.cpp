// The diagnostic log: line layout, emptying, re-creation and failures.
#include "testsupport.h"

#include "longtime.h"

#include <QRegularExpression>

class TestLog : public QObject
{
    Q_OBJECT

private slots:
    // Each line is time, ": ", the message and CR LF, in UTF-8 without BOM.
    void lineLayout()
    {
        WorkDir dir;
        StartDebugging();
        DebugMsg("StartLevel 1");
        DebugMsg("Привет, мир");
        QFile f("debug.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.size(), 3); // two lines and the empty rest after the last LF
        const QString time = platform::FormatLongTime(QTime::currentTime(),
                                                      platform::CurrentLongTimeSettings());
        const QRegularExpression layout(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d: (.*)\\r$"));
        QVERIFY2(time.size() <= 8, qPrintable(time));
        const auto m1 = layout.match(QString::fromUtf8(lines[0]));
        const auto m2 = layout.match(QString::fromUtf8(lines[1]));
        QVERIFY2(m1.hasMatch(), lines[0].constData());
        QVERIFY2(m2.hasMatch(), lines[1].constData());
        QCOMPARE(m1.captured(1), QStringLiteral("StartLevel 1"));
        QCOMPARE(m2.captured(1), QStringLiteral("Привет, мир"));
    }

    // A log from an earlier run is emptied, not continued.
    void startDebuggingEmptiesTheLog()
    {
        WorkDir dir;
        QFile f("debug.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old line\r\n");
        f.close();
        StartDebugging();
        QCOMPARE(QFileInfo("debug.txt").size(), 0);
        DebugMsg("first");
        QCOMPARE(dir.logMessages(), QStringList{"first"});
    }

    // A log deleted while the game runs is created again by the next line.
    void deletedLogIsCreatedAgain()
    {
        WorkDir dir;
        StartDebugging();
        DebugMsg("one");
        QVERIFY(QFile::remove("debug.txt"));
        DebugMsg("two");
        QCOMPARE(dir.logMessages(), QStringList{"two"});
    }

    // A log that cannot be written raises an error naming the cause; the
    // lines written before stay and later lines are written once it can.
    // (A read-only log is tst_faults' case; there it runs as root too, with
    // root's right to write any file set aside.)
    void unwritableLogRaisesAnError_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("folder") << "folder" << "Is a directory";
        QTest::newRow("disk full") << "full" << "No space left";
    }

    void unwritableLogRaisesAnError()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        WorkDir dir;
        StartDebugging();
        DebugMsg("before");
        QVERIFY(QFile::remove("debug.txt"));
        if (kind == "folder") {
            QVERIFY(QDir().mkdir("debug.txt"));
        } else {
            QVERIFY(QFile::link("/dev/full", "debug.txt"));
        }
        try {
            DebugMsg("lost");
            QFAIL("no error");
        } catch (const platform::EInOutError &e) {
            QVERIFY2(e.Message().contains(cause) && e.Message().contains("debug.txt"),
                     qPrintable(e.Message()));
        }
        if (kind != "full") // emptying writes nothing, so a full disk lets it pass
            QVERIFY_THROWS_EXCEPTION(platform::EInOutError, StartDebugging());
        if (kind == "folder") {
            QVERIFY(QDir().rmdir("debug.txt"));
        } else {
            QVERIFY(QFile::remove("debug.txt"));
        }
        DebugMsg("after");
        QVERIFY(dir.logMessages().endsWith("after"));
    }

    // The lines are whole in the file when DebugMsg returns: another
    // program can read them at once.
    void lineIsOnDiskWhenTheCallReturns()
    {
        WorkDir dir;
        StartDebugging();
        for (int i = 0; i < 5; ++i) {
            DebugMsg(QString::number(i));
            QCOMPARE(dir.logMessages().size(), i + 1);
        }
    }
};

QTEST_MAIN(TestLog)
#include "tst_log.moc"
