// The grown-ups' corner: the way in (a click, a short hold and a long hold
// of the "?", Ctrl+Shift+F12), the question, the corner's settings and how
// the game follows them at once, and kiosk mode.
#include "testsupport.h"
#include "door.h"
#include "fullscreen.h"
#include "question.h"
#include "ucorner.h"

#include "language.h"
#include "record.h"
#include "sound.h"
#include "stuckhelp.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

// What was modal while something was held or pressed.
struct ModalSeen
{
    bool about = false;
    bool question = false;
    bool corner = false;
};

// Watches the modal windows every 50 ms and closes each it sees: the About
// window and the corner at once, the question with `answer` (its right
// digit when true, a wrong one otherwise).
class ModalWatch : public QObject
{
public:
    ModalWatch(Game &game, bool answer)
        : m_game(game)
        , m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start(50);
    }
    ModalSeen seen;
    std::function<void(TCornerForm &)> inCorner;

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal == m_game.about.get()) {
            seen.about = true;
            m_game.about->accept();
        } else if (auto *question = qobject_cast<TAdultQuestion *>(modal)) {
            seen.question = true;
            QCOMPARE(question->windowTitle(), QStringLiteral("Вопрос для взрослых"));
            const int digit = m_answer ? question->Digit() : question->Digit() % 9 + 1;
            question->Button(digit)->click();
        } else if (auto *corner = qobject_cast<TCornerForm *>(modal)) {
            seen.corner = true;
            if (inCorner)
                inCorner(*corner);
            corner->reject();
        }
    }

    Game &m_game;
    bool m_answer;
    QTimer m_timer;
};

// Holds the "?" down for `ms`, through the window, as a pointer would.
void holdQuestionMark(Game &game, int ms)
{
    TForm1TestAccess a(*game.form);
    QWindow *window = platform::InputWindow(game.form.get());
    const QPoint at = inputPoint(*game.form, a.Label2()->geometry().center());
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::qWait(ms);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    QTest::qWait(200);
}

// Opens the corner as the right answer does, runs `body` in it and closes it.
void withCorner(Game &game, const std::function<void(TCornerForm &)> &body)
{
    ModalWatch watch(game, true);
    watch.inCorner = body;
    game.form->OpenCorner();
    QVERIFY(watch.seen.corner);
}

template<typename T>
T *control(TCornerForm &corner, const char *name)
{
    T *found = corner.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s in the corner", name);
    return found;
}

// A handler of the web links, to see whether the About window opens them.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    LinkCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open");
    }
    ~LinkCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    }
    int opened = 0;
public slots:
    void open(const QUrl &) { ++opened; }
};

} // namespace

class TestCorner : public QObject
{
    Q_OBJECT

private slots:
    // As the program does at its start (a C locale: Russian).
    void initTestCase()
    {
        platform::FollowLanguageSetting();
        progress::SetRecordModulePath(QStringLiteral(TRIMBOLA_RECORD_MODULE));
        progress::SetProgressPageModulePath(QStringLiteral(TRIMBOLA_PAGE_MODULE));
    }
    void init() { TForm1::FeedbackPause = 300; }
    void cleanup()
    {
        TForm1::FeedbackPause = FeedbackPauseMs;
        platform::SetSoundHook(nullptr);
        platform::SetSpeechHook(nullptr);
    }

    // A click opens the About window, as designed; a press held from 1 to
    // 3 s opens nothing; held 3 s, the question opens while it is held.
    void wayIn_data()
    {
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("about");
        QTest::addColumn<bool>("question");
        QTest::newRow("click") << 0 << true << false;
        QTest::newRow("0.6 s") << 600 << true << false;
        QTest::newRow("1.2 s") << 1200 << false << false;
        QTest::newRow("2.5 s") << 2500 << false << false;
        QTest::newRow("3.3 s") << 3300 << false << true;
    }
    void wayIn()
    {
        QFETCH(int, heldMs);
        QFETCH(bool, about);
        QFETCH(bool, question);
        WorkDir dir;
        ConfigHome home;
        Game game(3);
        game.show();
        TForm1TestAccess a(*game.form);
        const BoardState before = boardStateOf(a);
        ModalWatch watch(game, false);
        holdQuestionMark(game, heldMs);
        QTest::qWait(150);
        QCOMPARE(watch.seen.about, about);
        QCOMPARE(watch.seen.question, question);
        // A wrong digit closes the question: no corner.
        QVERIFY(!watch.seen.corner);
        QCOMPARE(boardStateOf(a), before);
        QCOMPARE(game.form->Phase(), TGamePhase::Playing);
    }

    // The way in works as well full screen, where a view shows the board,
    // and while the switches play, when every press is a switch's.
    void wayInFullScreenAndScanning_data()
    {
        QTest::addColumn<QByteArray>("conf");
        QTest::newRow("full screen") << QByteArray("[Window]\nFullScreen=true\n");
        QTest::newRow("one switch") << QByteArray("[Switches]\nMode=1\n");
        QTest::newRow("two switches, full screen")
            << QByteArray("[Switches]\nMode=2\n[Window]\nFullScreen=true\n");
    }
    void wayInFullScreenAndScanning()
    {
        QFETCH(QByteArray, conf);
        WorkDir dir;
        ConfigHome home;
        home.write(conf);
        Game game(3);
        game.form->ShowAsChosen();
        QVERIFY(QTest::qWaitForWindowExposed(platform::InputWindow(game.form.get())));
        ModalWatch watch(game, false);
        holdQuestionMark(game, 3300);
        QTRY_VERIFY(watch.seen.question);
        QVERIFY(!watch.seen.about);
        // A press elsewhere, held as long, is no way in.
        watch.seen = {};
        QWindow *window = platform::InputWindow(game.form.get());
        const QPoint elsewhere = inputPoint(*game.form, QPoint(500, 700));
        QTest::mousePress(window, Qt::LeftButton, {}, elsewhere);
        QTest::qWait(3300);
        QTest::mouseRelease(window, Qt::LeftButton, {}, elsewhere);
        QTest::qWait(150);
        QVERIFY(!watch.seen.question);
    }

    // The right digit opens the corner, titled and with its pages as tabs.
    void rightDigitOpensCorner()
    {
        WorkDir dir;
        ConfigHome home;
        Game game(3);
        game.show();
        ModalWatch watch(game, true);
        QStringList tabs;
        QString title;
        watch.inCorner = [&](TCornerForm &corner) {
            title = corner.windowTitle();
            auto *pages = control<QTabWidget>(corner, "Pages");
            for (int i = 0; i < pages->count(); ++i)
                tabs << pages->tabText(i);
        };
        holdQuestionMark(game, 3300);
        QTRY_VERIFY(watch.seen.corner);
        QCOMPARE(title, QStringLiteral("Для взрослых"));
        QCOMPARE(tabs, (QStringList{"Игра", "Помощь", "Кнопки", "Звук", "Экран", "Язык / Language",
                                "Успехи"}));
        QVERIFY(!watch.seen.about);
    }

    // "Успехи": the record's page, made when the tab is first shown, with
    // what the game recorded of a verdict just played.
    void progressPage()
    {
        WorkDir dir;
        ConfigHome home;
        QTemporaryDir data;
        const QByteArray dataBefore = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataBefore); });
        Game game(3);
        game.show();
        sortBoard(*game.form, false);
        QWidget *made = nullptr;
        QWidget *before = nullptr;
        withCorner(game, [&](TCornerForm &corner) {
            auto *pages = control<QTabWidget>(corner, "Pages");
            QWidget *room = corner.findChild<QWidget *>(QStringLiteral("ProgressPage"));
            before = room->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
            pages->setCurrentWidget(room);
            QTest::qWait(100);
            const QList<QWidget *> children =
                room->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
            made = children.isEmpty() ? nullptr : children.last();
            QVERIFY(made && made->isVisible());
            // The page's table holds the wrong sorting of level 1.
            auto *table = made->findChild<QAbstractItemView *>();
            QVERIFY(table);
            QVERIFY(table->model()->rowCount() >= 1);
        });
        QVERIFY(!before);
        QVERIFY(made);
    }

    // The question: its words, a digit button each with its digit as its
    // name, in an order of its own.
    void question()
    {
        const std::array<int, 9> order{4, 9, 1, 7, 2, 8, 3, 6, 5};
        TAdultQuestion q(7, order);
        auto *text = q.findChild<QLabel *>(QStringLiteral("QuestionText"));
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("Нажмите цифру: семь"));
        QCOMPARE(text->accessibleName(), text->text());
        for (int d = 1; d <= 9; ++d) {
            QCOMPARE(q.Button(d)->text(), QString::number(d));
            QCOMPARE(q.Button(d)->accessibleName(), QString::number(d));
        }
        // The buttons lie as the order says, row by row.
        q.show();
        QVERIFY(q.Button(4)->x() < q.Button(9)->x() && q.Button(9)->x() < q.Button(1)->x());
        QVERIFY(q.Button(4)->y() < q.Button(7)->y() && q.Button(7)->y() < q.Button(3)->y());
        QCOMPARE(q.Button(4)->x(), q.Button(7)->x());
        // Drawn questions vary: a digit other than the last each time, and
        // not always one order.
        int last = 0;
        QSet<QString> orders;
        for (int i = 0; i < 30; ++i) {
            const auto drawn = TAdultQuestion::Drawn(nullptr);
            QVERIFY(drawn->Digit() >= 1 && drawn->Digit() <= 9);
            QVERIFY(drawn->Digit() != last);
            last = drawn->Digit();
            QString layout;
            drawn->show();
            for (int d = 1; d <= 9; ++d)
                layout += QStringLiteral("%1,%2;").arg(drawn->Button(d)->x()).arg(drawn->Button(d)->y());
            orders << layout;
        }
        QVERIFY(orders.size() > 20);
    }

    // Ctrl+Shift+F12 held 3 s opens the question; let go sooner, nothing.
    void keysWayIn_data()
    {
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("question");
        QTest::newRow("2 s") << 2000 << false;
        QTest::newRow("3.3 s") << 3300 << true;
    }
    void keysWayIn()
    {
        QFETCH(int, heldMs);
        QFETCH(bool, question);
        WorkDir dir;
        ConfigHome home;
        Game game(3);
        game.show();
        ModalWatch watch(game, false);
        QWindow *window = platform::InputWindow(game.form.get());
        QTest::keyPress(window, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::qWait(heldMs);
        QTest::keyRelease(window, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::qWait(200);
        QCOMPARE(watch.seen.question, question);
        // F12 alone, or with Ctrl only, is no way in.
        QTest::keyPress(window, Qt::Key_F12, Qt::ControlModifier);
        QTest::qWait(3300);
        QTest::keyRelease(window, Qt::Key_F12, Qt::ControlModifier);
        QCOMPARE(watch.seen.question, question);
    }

    // Every control writes its setting at once, and the file keeps it.
    void controlsKeepSettings()
    {
        WorkDir dir;
        ConfigHome home;
        Game game(3);
        game.show();
        withCorner(game, [&](TCornerForm &corner) {
            control<QComboBox>(corner, "StartLevelBox")->setCurrentIndex(4);
            control<QComboBox>(corner, "LevelSetBox")->setCurrentIndex(2);
            control<QComboBox>(corner, "PauseBox")->setCurrentIndex(1);
            control<QCheckBox>(corner, "EffectsBox")->setChecked(false);
            control<QCheckBox>(corner, "VoiceBox")->setChecked(false);
            control<QComboBox>(corner, "HelpDelayBox")->setCurrentIndex(3);
            control<QComboBox>(corner, "SwitchesModeBox")->setCurrentIndex(2);
            control<QDoubleSpinBox>(corner, "SwitchesStepBox")->setValue(1.5);
            control<QDoubleSpinBox>(corner, "SwitchesRepeatBox")->setValue(0.3);
            control<QCheckBox>(corner, "SwitchesChooseCellBox")->setChecked(true);
            control<QCheckBox>(corner, "HelpHandBox")->setChecked(false);
            // Each label names its control.
            for (const char *label : {"StartLevelLabel", "LevelSetLabel", "PauseLabel", "HelpDelayLabel",
                                      "SwitchesModeLabel", "SwitchesStepLabel", "SwitchesRepeatLabel",
                                      "LanguageLabel"})
                QVERIFY(control<QLabel>(corner, label)->buddy());
        });
        settings::TSettings file(home.file());
        QCOMPARE(file.Get(settings::StartLevel), 5);
        QCOMPARE(file.Get(settings::LevelSet), 2);
        QCOMPARE(file.Get(settings::PauseSeconds), 5);
        QCOMPARE(file.Get(settings::Effects), false);
        QCOMPARE(file.Get(settings::Voice), false);
        QCOMPARE(file.Get(settings::HelpDelay), 30);
        QCOMPARE(file.Get(settings::HelpHand), false);
        QCOMPARE(file.Get(settings::SwitchesMode), 2);
        QCOMPARE(file.Get(settings::SwitchesStepMs), 1500);
        QCOMPARE(file.Get(settings::SwitchesRepeatMs), 300);
        QCOMPARE(file.Get(settings::SwitchesChooseCell), true);
        // "с того, где остановились"
        withCorner(game, [&](TCornerForm &corner) {
            auto *start = control<QComboBox>(corner, "StartLevelBox");
            QCOMPARE(start->currentIndex(), 4); // shown as kept
            QCOMPARE(control<QComboBox>(corner, "HelpDelayBox")->currentText(),
                     QStringLiteral("через 30 с"));
            start->setCurrentIndex(8);
            QCOMPARE(start->currentText(), QStringLiteral("с того, где остановились"));
        });
        file.Reload();
        QCOMPARE(file.Get(settings::StartLevel), settings::StartWhereLeft);
    }

    // The language from the corner: at once, the corner's own texts too.
    void language()
    {
        WorkDir dir;
        ConfigHome home;
        Game game(3);
        game.show();
        QString title;
        QString page;
        QString tab;
        withCorner(game, [&](TCornerForm &corner) {
            auto *box = control<QComboBox>(corner, "LanguageBox");
            QCOMPARE(box->currentText(), QStringLiteral("как в системе"));
            box->setCurrentIndex(1); // English
            title = corner.windowTitle();
            page = control<QLabel>(corner, "StartLevelLabel")->text();
            tab = control<QTabWidget>(corner, "Pages")->tabText(0);
            QCOMPARE(box->currentIndex(), 1);
            QCOMPARE(game.form->windowTitle(), QStringLiteral("Trimbola"));
            box->setCurrentIndex(0); // Russian
            QCOMPARE(corner.windowTitle(), QStringLiteral("Для взрослых"));
        });
        QCOMPARE(title, QStringLiteral("For grown-ups"));
        QCOMPARE(page, QStringLiteral("Start at level"));
        QCOMPARE(tab, QStringLiteral("Game"));
        QCOMPARE(settings::TSettings(home.file()).Get(settings::Language), 1);
        QCOMPARE(game.form->windowTitle(), QStringLiteral("Тримбола"));
    }

    // The start level, the level last dealt and the levels played.
    void startLevel_data()
    {
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<int>("level");
        QTest::newRow("designed") << QByteArray() << 1;
        QTest::newRow("level 5") << QByteArray("[Game]\nStartLevel=5\n") << 5;
        QTest::newRow("where left") << QByteArray("[Game]\nStartLevel=0\nLastLevel=7\n") << 7;
        QTest::newRow("level 2, size only") << QByteArray("[Game]\nStartLevel=2\nLevelSet=2\n") << 5;
    }
    void startLevel()
    {
        QFETCH(QByteArray, conf);
        QFETCH(int, level);
        WorkDir dir;
        ConfigHome home;
        if (!conf.isEmpty())
            home.write(conf);
        Game game(3);
        game.show();
        TForm1TestAccess a(*game.form);
        QCOMPARE(a.LevelNum(), level);
        QCOMPARE(dir.logMessages().first(), QStringLiteral("StartLevel %1").arg(level));
        // Kept at the deal, for the next run.
        settings::TSettings file(home.file());
        QCOMPARE(file.Get(settings::LastLevel), level);
    }

    // Only the colour levels: after level 4 the congratulation, then level 1;
    // the pause is the chosen one (3 s: 0.3 of the designed pause).
    void colourSetAndPause()
    {
        WorkDir dir;
        ConfigHome home;
        home.write("[Game]\nStartLevel=4\nLevelSet=1\nPauseSeconds=3\n");
        Game game(5);
        game.show();
        TForm1TestAccess a(*game.form);
        QCOMPARE(a.LevelNum(), 4);
        QList<TGamePhase> phases;
        QList<int> pauses;
        QObject watcher;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &watcher, [&] {
            if (phases.isEmpty() || phases.last() != game.form->Phase()) {
                phases << game.form->Phase();
                if (a.FeedbackTimer() && a.FeedbackTimer()->isActive())
                    pauses << a.FeedbackTimer()->interval();
            }
        });
        poll.start(5);
        sortBoard(*game.form, true);
        QTRY_COMPARE(a.LevelNum(), 1);
        waitWhileFeedback(*game.form);
        QVERIFY(phases.contains(TGamePhase::FinalFeedback));
        QVERIFY(!pauses.isEmpty());
        for (const int ms : pauses)
            QCOMPARE(ms, 90);
        QVERIFY(dir.logMessages().contains(QStringLiteral("StartLevel 1")));
    }

    // The set changed to size while a colour level is in play: the game
    // goes on at once with level 5 when the corner closes; the board is
    // otherwise as it was.
    void setChangedInPlay()
    {
        WorkDir dir;
        ConfigHome home;
        Game game(3);
        game.show();
        TForm1TestAccess a(*game.form);
        const BoardState before = boardStateOf(a);
        withCorner(game, [&](TCornerForm &) {});
        QCOMPARE(boardStateOf(a), before);
        QCOMPARE(a.LevelNum(), 1);
        QStringList said;
        platform::SetSpeechHook([&](const QString &p) { said << p; });
        withCorner(game, [&](TCornerForm &corner) {
            control<QComboBox>(corner, "LevelSetBox")->setCurrentIndex(2);
        });
        QCOMPARE(a.LevelNum(), 5);
        QCOMPARE(dir.logMessages().last().startsWith(QStringLiteral("Adding Object")), true);
        QVERIFY(dir.logMessages().contains(QStringLiteral("StartLevel 5")));
        QVERIFY(said.contains(QStringLiteral("task_size")));
    }

    // While the corner is open the help for a stuck child is silent; it
    // counts again from the corner's closing.
    void helpWaitsForCorner()
    {
        WorkDir dir;
        ConfigHome home;
        Game game(3);
        game.show();
        TStuckHelp::Second = 27; // the 15 s before the task, in 405 ms
        const auto restore = qScopeGuard([] { TStuckHelp::Second = 1000; });
        QStringList said;
        platform::SetSpeechHook([&](const QString &p) { said << p; });
        QTRY_VERIFY(said.contains(QStringLiteral("task_colour"))); // the first task
        said.clear();
        withCorner(game, [&](TCornerForm &) { QTest::qWait(1500); });
        QVERIFY2(said.isEmpty(), qPrintable(said.join(' ')));
        QTRY_VERIFY_WITH_TIMEOUT(said.contains(QStringLiteral("task_colour")), 3000);
    }

    // Sounds and voice apart: the sounds off, the voice still speaks, and
    // the other way round.
    void soundsAndVoiceApart_data()
    {
        QTest::addColumn<bool>("effects");
        QTest::addColumn<bool>("voice");
        QTest::newRow("both") << true << true;
        QTest::newRow("voice only") << false << true;
        QTest::newRow("sounds only") << true << false;
        QTest::newRow("neither") << false << false;
    }
    void soundsAndVoiceApart()
    {
        QFETCH(bool, effects);
        QFETCH(bool, voice);
        WorkDir dir;
        ConfigHome home;
        Game game(3);
        game.show();
        withCorner(game, [&](TCornerForm &corner) {
            control<QCheckBox>(corner, "EffectsBox")->setChecked(effects);
            control<QCheckBox>(corner, "VoiceBox")->setChecked(voice);
        });
        int sounds = 0;
        int phrases = 0;
        platform::SetSoundHook([&](platform::TSound) { ++sounds; });
        platform::SetSpeechHook([&](const QString &) { ++phrases; });
        sortBoard(*game.form, false);
        QCOMPARE(sounds > 0, effects);
        QCOMPARE(phrases > 0, voice);
    }

    // Full screen from the corner, at once; outside a kiosk it shows the
    // control that leaves it.
    void fullScreenAndLeaveControl()
    {
        WorkDir dir;
        ConfigHome home;
        Game game(3);
        game.show();
        TForm1TestAccess a(*game.form);
        withCorner(game, [&](TCornerForm &corner) {
            control<QCheckBox>(corner, "FullScreenBox")->setChecked(true);
            QVERIFY(game.form->FullScreen());
        });
        QVERIFY(game.form->FullScreen());
        QWidget *leave = a.BoardView()->LeaveControl();
        QVERIFY(leave && leave->isVisible());
        QCOMPARE(leave->accessibleName(), QStringLiteral("Выйти из полноэкранного режима (F11)"));
        QTest::mouseClick(leave, Qt::LeftButton);
        QTRY_VERIFY(!game.form->FullScreen());
        QCOMPARE(settings::TSettings(home.file()).Get(settings::FullScreen), false);
    }

    // A kiosk: full screen at once and at every start; F11, closing the
    // window or the view and the About window's links do nothing, and no
    // control leaves full screen.
    void kiosk()
    {
        WorkDir dir;
        ConfigHome home;
        LinkCatcher links;
        {
            Game game(3);
            game.show();
            TForm1TestAccess a(*game.form);
            withCorner(game, [&](TCornerForm &corner) {
                control<QCheckBox>(corner, "KioskBox")->setChecked(true);
                QVERIFY(!control<QCheckBox>(corner, "FullScreenBox")->isEnabled());
            });
            QVERIFY(game.form->FullScreen());
            QVERIFY(!a.BoardView()->LeaveControl() || !a.BoardView()->LeaveControl()->isVisible());
            game.form->ToggleFullScreen(); // F11
            QVERIFY(game.form->FullScreen());
            QVERIFY(!a.BoardView()->close());
            QVERIFY(!game.form->close());
            QVERIFY(a.BoardView()->isVisible());
            TAboutFormTestAccess about(*game.about);
            about.form.Label3Click();
            about.form.Label6Click();
            QCOMPARE(links.opened, 0);
        }
        {
            Game game(3);
            game.form->ShowAsChosen();
            QTRY_VERIFY(game.form->FullScreen());
            withCorner(game, [&](TCornerForm &corner) {
                control<QCheckBox>(corner, "KioskBox")->setChecked(false);
            });
            TForm1TestAccess a(*game.form);
            QVERIFY(a.BoardView()->LeaveControl()->isVisible());
            TAboutFormTestAccess about(*game.about);
            about.form.Label3Click();
            QCOMPARE(links.opened, 1);
            QVERIFY(a.BoardView()->close());
        }
    }

    // "Выйти из игры" ends the game at once, with exit code 0, kiosk or not.
    void quitFromCorner()
    {
        WorkDir dir;
        ConfigHome home;
        home.write("[Window]\nKiosk=true\n");
        Game game(3);
        game.form->ShowAsChosen();
        QTRY_VERIFY(game.form->FullScreen());
        ModalWatch watch(game, true);
        watch.inCorner = [](TCornerForm &corner) {
            control<QPushButton>(corner, "QuitButton")->click();
        };
        QTimer::singleShot(100, game.form.get(), [&] { game.form->OpenCorner(); });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(watch.seen.corner);
    }
};

QTEST_MAIN(TestCorner)
#include "tst_corner.moc"
