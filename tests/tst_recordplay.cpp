// A scripted play in the real main window goes into the record: one row a
// verdict, with the level, the property, right or wrong, the time from the
// deal to the last drop, the pictures marked as in a wrong grid and how they
// were dropped. The record module is the one built beside the program.
#include "record.h"
#include "testsupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

class TestRecordPlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::SetSoundHook([](platform::TSound) {});
        progress::SetRecordModulePath(QStringLiteral(TRIMBOLA_RECORD_MODULE));
        QVERIFY(progress::Record());
        TForm1::FeedbackPause = 1;
    }

    void cleanupTestCase() { TForm1::FeedbackPause = FeedbackPauseMs; }

    // Level 1 right, then level 2 wrong and right again, level 5 right.
    void everyVerdictIsARow()
    {
        QTemporaryDir data;
        const QString file = data.filePath(QStringLiteral("progress.sqlite"));
        TRecordModule *record = progress::Record();
        record->SetFile(file);
        WorkDir dir;
        BoxCatcher boxes;
        Game game(7);
        auto a = game.access();
        game.show();
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QTest::qWait(120);
        sortBoard(*game.form, true);
        QStringList wrongShown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (game.form->Phase() != TGamePhase::Feedback || !wrongShown.isEmpty())
                return;
            for (const TDealtPicture &o : a.GameObjects()) {
                if (!o.Image->accessibleDescription().isEmpty())
                    wrongShown << o.FileName;
            }
        });
        watch.start(0);
        TForm1::FeedbackPause = 200; // long enough to see the marks
        sortBoard(*game.form, false);
        TForm1::FeedbackPause = 1;
        watch.stop();
        sortBoard(*game.form, true);
        a.StartLevel(5);
        sortBoard(*game.form, true);
        QVERIFY(record->Flush(20000));
        QVERIFY(record->Problem().isEmpty());

        const QList<TVerdictRow> rows = record->Rows();
        QCOMPARE(rows.size(), 4);
        const QList<int> levels{1, 2, 2, 5};
        const QList<bool> correct{true, false, true, true};
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].Level, levels[i]);
            QCOMPARE(rows[i].Correct, correct[i]);
            QCOMPARE(rows[i].Property, levels[i] <= 4 ? QStringLiteral("colour") : QStringLiteral("size"));
            QCOMPARE(rows[i].Input, QStringLiteral("mouse"));
            QVERIFY(rows[i].Time >= before && rows[i].Time <= QDateTime::currentDateTime());
            QVERIFY2(rows[i].Seconds > 0 && rows[i].Seconds < 60, qPrintable(QString::number(rows[i].Seconds)));
            QCOMPARE(rows[i].WrongFiles.isEmpty(), correct[i]);
        }
        QVERIFY(rows[0].Seconds >= 0.1); // the first deal waited 120 ms before the drags
        QVERIFY(!wrongShown.isEmpty());
        QStringList shownNames;
        for (const QString &name : wrongShown)
            shownNames << QFileInfo(name).fileName();
        QCOMPARE(rows[1].WrongFiles, shownNames);

        // The columns as SQLite holds them.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral(
                "SELECT level, property, correct, wrong_pictures, wrong_files, input FROM verdicts ORDER BY rowid")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 1);
            QCOMPARE(query.value(1).toString(), QStringLiteral("colour"));
            QCOMPARE(query.value(2).toInt(), 1);
            QCOMPARE(query.value(3).toInt(), 0);
            QCOMPARE(query.value(4).toString(), QString());
            QVERIFY(query.next());
            QCOMPARE(query.value(2).toInt(), 0);
            QCOMPARE(query.value(3).toInt(), int(shownNames.size()));
            QCOMPARE(query.value(4).toString(), shownNames.join(QLatin1Char(',')));
            QCOMPARE(query.value(5).toString(), QStringLiteral("mouse"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        record->SetFile(QString());
    }
};

QTEST_MAIN(TestRecordPlay)
#include "tst_recordplay.moc"
