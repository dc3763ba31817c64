// The feedback pause on a real X server: the windows keep painting, and
// input that arrives meanwhile is held until the next level is dealt.
#include "testsupport.h"
#include "repeatkey.h"
#include "sound.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>

namespace {

bool xdotool(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

} // namespace

class TestPause : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
    }

    void inputIsHeldAndWindowsPaint()
    {
        WorkDir dir;
        BoxCatcher boxes;
        Game game(31);
        auto a = game.access();
        game.show();
        TForm1::FeedbackPause = 2500;

        // A window laid over the board during the pause and taken away again
        // leaves a hole that only a repaint during the pause fills.
        QWidget cover;
        cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        cover.setGeometry(game.form->mapToGlobal(QPoint(0, 60)).x(),
                          game.form->mapToGlobal(QPoint(0, 60)).y(), 300, 200);
        QPalette p;
        p.setColor(QPalette::Window, Qt::magenta);
        cover.setPalette(p);
        cover.setAutoFillBackground(true);

        const QPoint question = game.form->mapToGlobal(a.Label2()->geometry().center());
        bool clickedDuringPause = false;
        bool aboutOpenedDuringPause = false;
        int levelDuringPause = 0;
        QRgb frameAfterUncover = 0;
        QRgb cellAfterUncover = 0;

        QTimer::singleShot(200, [&] {
            levelDuringPause = a.LevelNum();
            cover.show();
        });
        QTimer::singleShot(700, [&] {
            cover.hide();
            clickedDuringPause = xdotool({"mousemove", QString::number(question.x()),
                                          QString::number(question.y()), "click", "1"});
        });
        QTimer::singleShot(1500, [&] {
            aboutOpenedDuringPause = game.about->isVisible();
            QScreen *screen = game.form->screen();
            const QImage shot = screen->grabWindow(game.form->winId()).toImage();
            frameAfterUncover = shot.pixel(10, 200);
            cellAfterUncover = shot.pixel(100, 120);
        });
        // The held click opens the About window once the handler is over.
        int levelWhenOpened = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() == game.about.get()) {
                levelWhenOpened = a.LevelNum();
                game.about->accept();
            }
        });
        closer.start(20);
        sortBoard(*game.form, true);

        QVERIFY(clickedDuringPause);
        QCOMPARE(levelDuringPause, 1);
        QVERIFY(!aboutOpenedDuringPause);
        QCOMPARE(frameAfterUncover, qRgb(0, 0, 0));
        QCOMPARE(cellAfterUncover, qRgb(255, 255, 255));
        QCOMPARE(a.LevelNum(), 2);

        // Back in the event loop the held click opens the About window, on
        // the board of the next level.
        QTRY_COMPARE_WITH_TIMEOUT(levelWhenOpened, 2, 5000);
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }

    // A click on the speaking head during the pause is held with the rest
    // of the input and, once the next level is dealt, says its task: the
    // held press and release come back where they were made, however the
    // pointer has moved since.
    void heldClickOnAButton()
    {
        WorkDir dir;
        BoxCatcher boxes;
        Game game(31);
        auto a = game.access();
        game.show();
        TForm1::FeedbackPause = 1500;
        auto *repeat = game.form->findChild<TRepeatTaskButton *>(QStringLiteral("RepeatTaskButton"));
        QVERIFY(repeat);
        QStringList said;
        platform::SetSpeechHook([&](const QString &phrase) { said << phrase; });
        const QPoint head = game.form->mapToGlobal(repeat->geometry().center());
        const QPoint away = game.form->mapToGlobal(QPoint(500, 200));
        bool clicked = false;
        QStringList saidDuringPause;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (game.form->Phase() != TGamePhase::Feedback)
                return;
            if (!clicked) {
                clicked = xdotool({"mousemove", QString::number(head.x()), QString::number(head.y()),
                                   "click", "1", "mousemove", QString::number(away.x()),
                                   QString::number(away.y())});
            }
            saidDuringPause = said;
        });
        watch.start(20);
        sortBoard(*game.form, true);
        watch.stop();
        QVERIFY(clicked);
        QCOMPARE(saidDuringPause.size(), 1); // the praise only
        QCOMPARE(a.LevelNum(), 2);
        QTRY_COMPARE(said.size(), 3);
        QCOMPARE(said.mid(1), (QStringList{"task_colour", "task_colour"}));
        platform::SetSpeechHook(nullptr);
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }
};

QTEST_MAIN(TestPause)
#include "tst_pause.moc"
