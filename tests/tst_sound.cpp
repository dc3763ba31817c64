// The sounds: which sound each moment of play asks for and when, the mute
// switch and its settings file, what reaches a sound module that records
// its calls, and the sound module loaded for real.
#include "testsupport.h"

#include "mutekey.h"
#include "repeatkey.h"
#include "settings.h"
#include "sound.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLibrary>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <map>

using platform::TSound;

Q_DECLARE_METATYPE(platform::TSound)

namespace {

bool soundMuted()
{
    return settings::Program().Get(settings::Muted);
}

// What the game looked like when it asked for a sound.
struct Heard
{
    TSound sound;
    bool panel;
    bool happy;
    bool sad;
    QString phrase;
    int level;
    int dealt;
    int inCells;
    QList<QRect> pictures; // where the dealt pictures lie
};

// Records every sound the game asks for while it lives.
class SoundRecorder
{
public:
    explicit SoundRecorder(TForm1 &form)
    {
        platform::SetSoundHook([this, &form](TSound sound) {
            TForm1TestAccess a(form);
            heard << Heard{sound,
                           a.MessagePanel()->isVisible(),
                           a.HappyImage()->isVisible(),
                           a.SadImage()->isVisible(),
                           a.Memo1()->Text(),
                           a.LevelNum(),
                           int(a.GameObjects().size()),
                           a.ItemsInGrids(),
                           {}};
            for (const TDealtPicture &o : a.GameObjects())
                heard.last().pictures << o.Image->BoundsRect();
        });
    }
    ~SoundRecorder() { platform::SetSoundHook(nullptr); }

    QList<TSound> sounds() const
    {
        QList<TSound> list;
        for (const Heard &h : heard)
            list << h.sound;
        return list;
    }
    void clear() { heard.clear(); }

    QList<Heard> heard;
};

// Catches what is said on the debug output while it lives.
class MessageCatcher
{
public:
    MessageCatcher()
    {
        s_self = this;
        m_previous = qInstallMessageHandler(handler);
    }
    ~MessageCatcher()
    {
        qInstallMessageHandler(m_previous);
        s_self = nullptr;
    }
    QStringList messages() const
    {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        {
            QMutexLocker lock(&s_self->m_mutex);
            s_self->m_messages << text;
        }
        s_self->m_previous(type, context, text);
    }
    static inline MessageCatcher *s_self = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_messages;
};

// The log holds the deals and nothing else.
bool onlyGameLines(const QStringList &messages)
{
    static const QRegularExpression line(QStringLiteral(
        R"(^(StartLevel \d+|Adding Object \d+ from base \(FileName=\w+\.png\))$)"));
    for (const QString &m : messages) {
        if (!line.match(m).hasMatch()) {
            qWarning("unexpected log line: %s", qPrintable(m));
            return false;
        }
    }
    return !messages.isEmpty();
}

// Whether a library of that name is mapped into this process.
bool loaded(const QString &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(maps.readAll()).contains(name);
}

// Whether a thread of this process has that name.
bool threadNamed(const char *name)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            return true;
    }
    return false;
}

// Every sound asked for and every phrase said, in the order asked; a sound
// as its name in upper case, a phrase as its id. With each phrase, the text
// the feedback showed when it was said.
class HeardAndSaid
{
public:
    explicit HeardAndSaid(TForm1 &form)
    {
        platform::SetSoundHook([this](TSound sound) {
            events << QString::fromLatin1(platform::SoundIds[size_t(sound)]).toUpper();
        });
        platform::SetSpeechHook([this, &form](const QString &phrase) {
            events << phrase;
            shown[phrase] = TForm1TestAccess(form).Memo1()->Text();
        });
    }
    ~HeardAndSaid()
    {
        platform::SetSoundHook(nullptr);
        platform::SetSpeechHook(nullptr);
    }
    QStringList said() const
    {
        QStringList phrases;
        for (const QString &e : events) {
            if (e != e.toUpper())
                phrases << e;
        }
        return phrases;
    }

    QStringList events;
    std::map<QString, QString> shown;
};

// The recording sound module (tools/recordingsound.cpp) as the game's sound
// module while it lives: every call that reaches the module, in order, with
// the moment it came (steady-clock milliseconds).
class RecordingModule
{
public:
    RecordingModule()
        : m_library(QStringLiteral(TRIMBOLA_RECORDING_SOUND_MODULE))
    {
        m_read = reinterpret_cast<Read>(m_library.resolve("recordedSoundCalls"));
        m_forget = reinterpret_cast<Forget>(m_library.resolve("forgetRecordedSoundCalls"));
        platform::SetSoundModulePath(m_library.fileName());
        forget();
    }
    ~RecordingModule()
    {
        platform::SetSoundModulePath(QString()); // the module is closed, the thread ends
        forget();
    }
    bool loaded() const { return m_read && m_forget; }
    QStringList calls() const
    {
        QStringList list;
        if (m_read)
            m_read(&list, nullptr);
        return list;
    }
    QList<qint64> moments() const
    {
        QList<qint64> list;
        if (m_read)
            m_read(nullptr, &list);
        return list;
    }
    void forget()
    {
        if (m_forget)
            m_forget();
    }

private:
    using Read = void (*)(QStringList *, QList<qint64> *);
    using Forget = void (*)();
    QLibrary m_library;
    Read m_read = nullptr;
    Forget m_forget = nullptr;
};

} // namespace

namespace platform {
// Names the sounds in failure messages.
char *toString(TSound sound)
{
    return qstrdup(SoundIds[size_t(sound)]);
}
} // namespace platform

class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void init() { TForm1::FeedbackPause = 1; }
    void cleanup() { TForm1::FeedbackPause = FeedbackPauseMs; }

    // --- The mute switch and its settings file ------------------------------

    void mutedAsTheFileSays_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("muted");
        QTest::newRow("no file") << QByteArray() << false;
        QTest::newRow("muted") << QByteArray("[Sound]\nMuted=true\n") << true;
        QTest::newRow("unmuted") << QByteArray("[Sound]\nMuted=false\n") << false;
        QTest::newRow("other keys only") << QByteArray("[Other]\nMuted=true\n") << false;
        QTest::newRow("odd value") << QByteArray("[Sound]\nMuted=maybe\n") << false;
        QTest::newRow("broken syntax") << QByteArray("[Sound\nMuted=true\n\x01\x02") << false;
        QTest::newRow("binary garbage") << QByteArray("\xff\xfe\x00\x01\x89PNG\r\n", 10) << false;
        QTest::newRow("empty file") << QByteArray("") << false;
    }

    // Muted only when the file says so; anything else means sound on,
    // without a message.
    void mutedAsTheFileSays()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, muted);
        ConfigHome home;
        BoxCatcher boxes;
        if (!contents.isNull())
            home.write(contents);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QCOMPARE(soundMuted(), muted);
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
        // Reading leaves the file alone.
        QCOMPARE(home.read(), contents.isNull() ? QByteArray() : contents);
    }

    // Ctrl+M writes the choice, and nothing else, into the user's settings
    // file; a new run reads it back.
    void toggleKeepsTheChoice()
    {
        ConfigHome home;
        QCOMPARE(settings::TSettings::UserFile(), home.file());
        QVERIFY(!soundMuted());
        QVERIFY(!QFile::exists(home.file())); // not written by reading

        ToggleMute();
        QVERIFY(soundMuted());
        QCOMPARE(home.read(), QByteArray("[Sound]\nMuted=true\n"));
        settings::Program().Reload(); // as a new run
        QVERIFY(soundMuted());

        ToggleMute();
        QVERIFY(!soundMuted());
        QCOMPARE(home.read(), QByteArray("[Sound]\nMuted=false\n"));
        settings::Program().Reload();
        QVERIFY(!soundMuted());
        QCOMPARE(QDir(home.path() + QStringLiteral("/trimbola")).entryList(QDir::Files),
                 QStringList{QStringLiteral("trimbola.conf")});
    }

    // A settings file that cannot be written: Ctrl+M still mutes this run,
    // no message, and the next run has sound.
    void unwritableSettingsFile()
    {
        ConfigHome home;
        BoxCatcher boxes;
        // A file where the settings folder should be: nothing can be created.
        QFile blocker(home.path() + QStringLiteral("/trimbola"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

        QVERIFY(!soundMuted());
        ToggleMute();
        QVERIFY(soundMuted());
        ToggleMute();
        ToggleMute();
        QVERIFY(soundMuted());
        QVERIFY(!QFileInfo(home.file()).exists());
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());

        settings::Program().Reload();
        QVERIFY(!soundMuted());
    }

    // Ctrl+M on the main window mutes and unmutes.
    void ctrlMOnTheMainWindow()
    {
        ConfigHome home;
        WorkDir dir;
        Game game;
        game.show();
        QVERIFY(!soundMuted());
        QTest::keyClick(game.form.get(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(soundMuted());
        QCOMPARE(home.read(), QByteArray("[Sound]\nMuted=true\n"));
        QTest::keyClick(game.form.get(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!soundMuted());
        // M alone is no shortcut.
        QTest::keyClick(game.form.get(), Qt::Key_M);
        QVERIFY(!soundMuted());
    }

    // --- Which sound each moment asks for --------------------------------------

    // Start-up makes no sound.
    void startUpIsSilent()
    {
        WorkDir dir;
        Game game;
        SoundRecorder recorder(*game.form);
        game.show();
        QCOMPARE(recorder.sounds(), QList<TSound>{});
    }

    // A picture carried from the row ticks as it starts to move; dropped
    // outside the grids or on a taken cell it slides back; dropped in a free
    // cell it pops once it is centred there. A press and release in place
    // makes no sound, nor does a picture in a cell, which cannot be picked
    // up.
    void dragging()
    {
        WorkDir dir;
        Game game;
        auto a = game.access();
        game.show();
        SoundRecorder recorder(*game.form);
        TImage *first = a.GameObjects()[0].Image;
        TImage *second = a.GameObjects()[1].Image;
        QWindow *window = game.form->windowHandle();

        const QRect inRow = first->BoundsRect();
        QTest::mousePress(window, Qt::LeftButton, {}, inRow.center());
        QCOMPARE(recorder.sounds(), QList<TSound>{});
        QTest::mouseRelease(window, Qt::LeftButton, {}, inRow.center());
        QCOMPARE(recorder.sounds(), QList<TSound>{});
        QCOMPARE(first->BoundsRect(), inRow);

        QTest::mousePress(window, Qt::LeftButton, {}, inRow.center());
        QTest::mouseMove(window, inRow.center() + QPoint(0, 60));
        QCOMPARE(recorder.sounds(), QList<TSound>{TSound::tick});
        QTest::mouseMove(window, inRow.center() + QPoint(0, 120));
        QTest::mouseRelease(window, Qt::LeftButton, {}, inRow.center() + QPoint(0, 120));
        QCOMPARE(recorder.sounds(), (QList<TSound>{TSound::tick, TSound::slideback}));
        QCOMPARE(first->BoundsRect(), inRow);

        recorder.clear();
        const QPoint cell = cellCentre(a, 1, 0, 0);
        dropPictureAt(*game.form, first, cell);
        QCOMPARE(recorder.sounds(), (QList<TSound>{TSound::tick, TSound::pop}));
        QCOMPARE(a.GetItemCoord(first), (TItemCoord{1, 0, 0}));
        // The pop comes with the picture already centred in its cell.
        QCOMPARE(recorder.heard[1].pictures[0], first->BoundsRect());
        QVERIFY(recorder.heard[0].pictures[0] != first->BoundsRect());

        recorder.clear();
        QTest::mousePress(window, Qt::LeftButton, {}, first->BoundsRect().center());
        QTest::mouseRelease(window, Qt::LeftButton, {}, first->BoundsRect().center());
        QCOMPARE(recorder.sounds(), QList<TSound>{});

        dropPictureAt(*game.form, second, cell); // taken
        QCOMPARE(recorder.sounds(), (QList<TSound>{TSound::tick, TSound::slideback}));
    }

    // The cell is recorded after the pop has been asked for: the sound comes
    // at the centring, before the repaint and the verdict.
    void popComesAtTheCentring()
    {
        WorkDir dir;
        Game game;
        auto a = game.access();
        game.show();
        SoundRecorder recorder(*game.form);
        TImage *picture = a.GameObjects()[0].Image;
        dropPictureAt(*game.form, picture, cellCentre(a, 2, 1, 2));
        QCOMPARE(recorder.heard.size(), 2);
        QCOMPARE(recorder.heard[1].sound, TSound::pop);
        QCOMPARE(recorder.heard[1].inCells, 0);
        QCOMPARE(a.ItemsInGrids(), 1);
    }

    void verdict_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QList<TSound>>("sounds");
        using S = TSound;
        QTest::newRow("level 1 right")
            << 1 << true << QList<S>{S::pop, S::jingle, S::chime};
        QTest::newRow("level 4 right, rule changes")
            << 4 << true << QList<S>{S::pop, S::jingle, S::chime};
        QTest::newRow("level 1 wrong") << 1 << false << QList<S>{S::pop, S::tryagain};
        QTest::newRow("level 8 wrong") << 8 << false << QList<S>{S::pop, S::tryagain};
        QTest::newRow("level 8 right")
            << 8 << true << QList<S>{S::pop, S::jingle, S::fanfare, S::chime};
    }

    // The last drop pops, then the feedback sounds once its panel and
    // picture are shown: the jingle with praise, the fanfare with the final
    // message, the kind "try again" with the sad picture. The chime comes
    // when the next level has been dealt, never when the same level is
    // dealt anew.
    void verdict()
    {
        QFETCH(int, level);
        QFETCH(bool, correct);
        QFETCH(QList<TSound>, sounds);
        WorkDir dir;
        BoxCatcher boxes;
        Game game(300 + level);
        auto a = game.access();
        game.show();
        a.StartLevel(level);
        SoundRecorder recorder(*game.form);
        sortBoard(*game.form, correct);

        QList<Heard> heard = recorder.heard;
        heard.erase(std::remove_if(heard.begin(), heard.end(),
                                   [](const Heard &h) { return h.sound == TSound::tick; }),
                    heard.end());
        // Five pops before the last drop's.
        QCOMPARE(heard.size(), 5 + sounds.size());
        QList<TSound> tail;
        for (qsizetype i = 5; i < heard.size(); ++i)
            tail << heard[i].sound;
        QCOMPARE(tail, sounds);

        const int next = correct ? (level == 8 ? 1 : level + 1) : level;
        for (const Heard &h : heard) {
            switch (h.sound) {
            case TSound::jingle:
                QVERIFY(h.panel && h.happy && !h.sad);
                QVERIFY2(QStringList({"Правильно!", "Молодец!", "Верно!"}).contains(h.phrase),
                         qPrintable(h.phrase));
                QCOMPARE(h.level, level);
                break;
            case TSound::fanfare:
                QVERIFY(h.panel && h.happy && !h.sad);
                QCOMPARE(h.phrase, QStringLiteral("Ты прошел всю игру!"));
                break;
            case TSound::tryagain:
                QVERIFY(h.panel && h.sad && !h.happy);
                QCOMPARE(h.phrase, QStringLiteral("Неправильно, попробуй еще раз"));
                break;
            case TSound::chime:
                // Dealt, the feedback gone.
                QVERIFY(!h.panel && !h.happy && !h.sad);
                QCOMPARE(h.level, next);
                QCOMPARE(h.dealt, 6);
                QCOMPARE(h.inCells, 0);
                QCOMPARE(dir.logMessages().filter(QStringLiteral("StartLevel")).last(),
                         QStringLiteral("StartLevel %1").arg(next));
                break;
            default:
                QVERIFY(!h.panel);
                break;
            }
        }
        QCOMPARE(a.LevelNum(), next);
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }

    // --- What is said ----------------------------------------------------------

    // The task is said once the first deal has been shown, and again at a
    // click on the level's title: the title's words without the number.
    void taskSaid()
    {
        WorkDir dir;
        Game game;
        auto a = game.access();
        HeardAndSaid log(*game.form);
        game.show();
        QCOMPARE(log.said(), QStringList{}); // the window settles first
        QTRY_COMPARE(log.said(), QStringList{"task_colour"});
        QCOMPARE(log.events, QStringList{"task_colour"}); // and no sound at start-up

        QWindow *window = game.form->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, a.Label1()->geometry().center());
        QCOMPARE(log.said(), (QStringList{"task_colour", "task_colour"}));
        a.StartLevel(5);
        QTest::mouseClick(window, Qt::LeftButton, {}, a.Label1()->geometry().center());
        QCOMPARE(log.said().last(), QStringLiteral("task_size"));
        QCOMPARE(a.LevelNum(), 5); // the click changes nothing else
    }

    // However slowly the first frame comes, the task is said only after it
    // (nothing of the sound module is loaded before the first paint), and
    // at once when it comes late.
    void taskSaidAfterTheFirstFrame()
    {
        WorkDir dir;
        Game game;
        HeardAndSaid log(*game.form);
        game.form->setUpdatesEnabled(false); // a frame that is slow to come
        game.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(game.form.get()));
        QTest::qWait(700); // well past the 300 ms of a window that has painted
        QCOMPARE(log.said(), QStringList{});
        game.form->setUpdatesEnabled(true);
        game.form->update();
        QTRY_COMPARE(log.said(), QStringList{"task_colour"});
    }

    void verdictSaid_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QStringList>("tail");
        // "praise" stands for the praise phrase shown.
        QTest::newRow("level 1 right")
            << 1 << true << QStringList{"POP", "JINGLE", "praise", "CHIME", "task_colour"};
        QTest::newRow("level 4 right, the rule changes")
            << 4 << true << QStringList{"POP", "JINGLE", "praise", "CHIME", "task_size"};
        QTest::newRow("level 1 wrong, dealt anew without a chime, the task said again")
            << 1 << false << QStringList{"POP", "TRYAGAIN", "tryagain", "task_colour"};
        QTest::newRow("level 5 wrong, the task said again")
            << 5 << false << QStringList{"POP", "TRYAGAIN", "tryagain", "task_size"};
        QTest::newRow("level 8 right, then level 1")
            << 8 << true
            << QStringList{"POP", "JINGLE", "praise", "FANFARE", "completed", "CHIME", "task_colour"};
    }

    // Each feedback's phrase is said after its sound, the praise as shown;
    // a new level's task after its chime; a level dealt anew after a wrong
    // sorting has no chime, and its task is said again once the try-again
    // has gone from the screen.
    void verdictSaid()
    {
        QFETCH(int, level);
        QFETCH(bool, correct);
        QFETCH(QStringList, tail);
        WorkDir dir;
        BoxCatcher boxes;
        Game game(400 + level);
        auto a = game.access();
        game.show();
        a.StartLevel(level);
        HeardAndSaid log(*game.form);
        sortBoard(*game.form, correct);
        QTest::qWait(50);

        QStringList events = log.events;
        events.removeAll(QStringLiteral("TICK"));
        QCOMPARE(events.mid(0, 5), QStringList(5, QStringLiteral("POP")));
        QStringList got = events.mid(5);
        const QStringList praises{"praise_1", "praise_2", "praise_3"};
        for (QString &e : got) {
            if (praises.contains(e)) {
                const QStringList screen{"Правильно!", "Молодец!", "Верно!"};
                QCOMPARE(log.shown[e], screen[praises.indexOf(e)]);
                e = QStringLiteral("praise");
            }
        }
        QCOMPARE(got, tail);
        if (!correct) {
            QCOMPARE(log.shown[QStringLiteral("tryagain")], QStringLiteral("Неправильно, попробуй еще раз"));
            QCOMPARE(log.shown[tail.last()], QString());
        }
        if (level == 8 && correct)
            QCOMPARE(log.shown[QStringLiteral("completed")], QStringLiteral("Ты прошел всю игру!"));
    }

    // Keys are heard as the mouse is: a pick-up ticks, Esc slides the
    // picture back. The ring says the name of each picture it comes onto,
    // once, and nothing while a picture is held.
    void keysHeardAndNamesSaid()
    {
        WorkDir dir;
        Game game(21);
        game.show();
        auto a = game.access();
        HeardAndSaid log(*game.form);
        QWindow *window = game.form->windowHandle();
        const auto name = [&](int i) { return ItemPhrase(a.GameObjects()[size_t(i)].Image->Tag); };

        QTest::keyClick(window, Qt::Key_Tab);   // the ring shows on the first picture
        QTest::keyClick(window, Qt::Key_Right); // the second
        QTest::keyClick(window, Qt::Key_Right); // the third
        QTest::keyClick(window, Qt::Key_Left);  // the second again
        QCOMPARE(log.events, (QStringList{name(0), name(1), name(2), name(1)}));

        log.events.clear();
        QTest::keyClick(window, Qt::Key_Return); // picked up
        QTest::keyClick(window, Qt::Key_Up);
        QCOMPARE(log.events, QStringList{"TICK"});
        QTest::keyClick(window, Qt::Key_Escape); // back; the ring stays on it, named again
        QCOMPARE(log.events, (QStringList{"TICK", "SLIDEBACK", name(1)}));
        QCOMPARE(a.GameObjects()[1].Image->Top(), ItemsMenuTop);
    }

    // The name is said when the ring comes onto a picture, and only then: a
    // key that leaves the ring where it is says nothing, be it Up or Down,
    // or Tab, Right, Left and Shift+Tab in a row of one picture.
    void ringedNameOnlyWhenTheRingMoves()
    {
        WorkDir dir;
        Game game(21);
        auto a = game.access();
        HeardAndSaid log(*game.form);
        game.show();
        QTRY_COMPARE(log.said(), QStringList{"task_colour"});
        log.events.clear();
        QWindow *window = game.form->windowHandle();
        const auto name = [&](int i) { return ItemPhrase(a.GameObjects()[size_t(i)].Image->Tag); };

        QTest::keyClick(window, Qt::Key_Tab); // the ring shows on the first picture
        QTest::keyClick(window, Qt::Key_Up);
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Right); // the second
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Up);
        QCOMPARE(log.events, (QStringList{name(0), name(1)}));

        // One picture left in the row.
        for (int i = 0; i < 5; ++i)
            dropPictureAt(*game.form, a.GameObjects()[size_t(i)].Image, cellCentre(a, 1, i / 3, i % 3));
        log.events.clear();
        QTest::keyClick(window, Qt::Key_Tab); // the ring shows on it
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Right);
        QTest::keyClick(window, Qt::Key_Left);
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(window, Qt::Key_Up);
        QCOMPARE(log.events, QStringList{name(5)});
    }

    void phraseNames()
    {
        QCOMPARE(TaskPhrase(ptColor), QStringLiteral("task_colour"));
        QCOMPARE(TaskPhrase(ptSize), QStringLiteral("task_size"));
        QCOMPARE(ItemPhrase(21), QStringLiteral("item_21"));
    }

    // --- The speaker button ----------------------------------------------------

    // At every level, with the feedback shown or not, nothing of the game
    // comes over the speaker button; it sits in the top-left corner.
    void speakerCornerIsFree()
    {
        WorkDir dir;
        Game game(5);
        game.show();
        auto a = game.access();
        auto *speaker = game.form->findChild<QAbstractButton *>(QStringLiteral("SpeakerButton"));
        QVERIFY(speaker && speaker->isVisible());
        const QRect place = speaker->geometry();
        QVERIFY(place.left() < 10 && place.top() < 10);
        QVERIFY(QRect(QPoint(), game.form->size()).contains(place));
        for (int level = 1; level <= LastLevelNum; ++level) {
            a.StartLevel(level);
            QList<QRect> taken{a.Label1()->geometry(), a.Label2()->geometry(),
                               a.HappyImage()->BoundsRect(), a.SadImage()->BoundsRect(),
                               a.MessagePanel()->geometry(), a.StatusBar1()->geometry()};
            for (const TDealtPicture &o : a.GameObjects())
                taken << o.Image->BoundsRect();
            for (int g = 1; g <= a.Layout().GridsCount; ++g)
                taken << board::GridFrame(a.Layout(), g);
            for (const QRect &r : taken)
                QVERIFY2(!r.intersects(place), qPrintable(QStringLiteral("level %1: %2,%3 %4x%5")
                                                              .arg(level).arg(r.x()).arg(r.y())
                                                              .arg(r.width()).arg(r.height())));
        }
    }

    // A click on the speaker mutes and unmutes as Ctrl+M does, and the
    // button says which; the choice is kept.
    void speakerButtonToggles()
    {
        ConfigHome home;
        WorkDir dir;
        Game game;
        game.show();
        auto *speaker = game.form->findChild<QAbstractButton *>(QStringLiteral("SpeakerButton"));
        QVERIFY(speaker);
        QCOMPARE(speaker->toolTip(), QStringLiteral("Звук: вкл. (Ctrl+M)"));
        QCOMPARE(speaker->accessibleName(), speaker->toolTip());
        const QImage on = speaker->grab().toImage();
        QTest::mouseClick(game.form->windowHandle(), Qt::LeftButton, {}, speaker->geometry().center());
        QVERIFY(soundMuted());
        QCOMPARE(speaker->toolTip(), QStringLiteral("Звук: выкл. (Ctrl+M)"));
        QVERIFY(home.read().contains("Muted=true"));
        QVERIFY(speaker->grab().toImage() != on);
        QTest::keyClick(game.form->windowHandle(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!soundMuted());
        QCOMPARE(speaker->toolTip(), QStringLiteral("Звук: вкл. (Ctrl+M)"));
    }

    // --- The button that says the task again -----------------------------------

    // The speaking head lies under the speaker, larger than it, left of the
    // title and above the grids: at every level, with the feedback shown or
    // not, nothing of the game comes over it. Screen readers call it
    // "Повторить задание"; it takes no focus, the keys are the game's.
    void repeatButtonBesideTheSpeaker()
    {
        WorkDir dir;
        Game game(5);
        game.show();
        auto a = game.access();
        auto *speaker = game.form->findChild<QAbstractButton *>(QStringLiteral("SpeakerButton"));
        auto *repeat = game.form->findChild<TRepeatTaskButton *>(QStringLiteral("RepeatTaskButton"));
        QVERIFY(speaker && repeat && repeat->isVisible());
        const QRect place = repeat->geometry();
        const QRect speakerPlace = speaker->geometry();
        QVERIFY2(place.width() > speakerPlace.width() && place.height() > speakerPlace.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(place.width()).arg(place.height())));
        // Right under the speaker, in the corner.
        QVERIFY(place.top() > speakerPlace.bottom() && place.top() - speakerPlace.bottom() <= 4);
        QVERIFY(qAbs(place.center().x() - speakerPlace.center().x()) <= 2);
        QVERIFY(place.left() >= 0);
        QCOMPARE(repeat->focusPolicy(), Qt::NoFocus);
        QCOMPARE(repeat->accessibleName(), QStringLiteral("Повторить задание"));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(repeat);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Повторить задание"));
        for (int level = 1; level <= LastLevelNum; ++level) {
            a.StartLevel(level);
            QList<QRect> taken{a.Label1()->geometry(), a.Label2()->geometry(),
                               a.HappyImage()->BoundsRect(), a.SadImage()->BoundsRect(),
                               a.MessagePanel()->geometry(), a.StatusBar1()->geometry(),
                               speakerPlace};
            for (const TDealtPicture &o : a.GameObjects())
                taken << o.Image->BoundsRect();
            for (int g = 1; g <= a.Layout().GridsCount; ++g)
                taken << board::GridFrame(a.Layout(), g);
            for (const QRect &r : taken)
                QVERIFY2(!r.intersects(place), qPrintable(QStringLiteral("level %1: %2,%3 %4x%5")
                                                              .arg(level).arg(r.x()).arg(r.y())
                                                              .arg(r.width()).arg(r.height())));
            // What the title shows stays clear of it too, fitted left of the "?".
            QVERIFY(a.Label1()->x() > place.right());
        }
    }

    // A click on the speaking head says the level's task, as a click on the
    // title does, and changes nothing else; the title still says it.
    void repeatButtonSaysTheTask()
    {
        WorkDir dir;
        Game game;
        auto a = game.access();
        HeardAndSaid log(*game.form);
        game.show();
        QTRY_COMPARE(log.said(), QStringList{"task_colour"});
        auto *repeat = game.form->findChild<TRepeatTaskButton *>(QStringLiteral("RepeatTaskButton"));
        QVERIFY(repeat);
        QWindow *window = game.form->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, repeat->geometry().center());
        QCOMPARE(log.said(), (QStringList{"task_colour", "task_colour"}));
        QCOMPARE(log.events, (QStringList{"task_colour", "task_colour"})); // no sound with it
        a.StartLevel(5);
        QTest::mouseClick(window, Qt::LeftButton, {}, repeat->geometry().center());
        QCOMPARE(log.said().last(), QStringLiteral("task_size"));
        QCOMPARE(a.LevelNum(), 5);
        QCOMPARE(a.ItemsInGrids(), 0);
        QTest::mouseClick(window, Qt::LeftButton, {}, a.Label1()->geometry().center());
        QCOMPARE(log.said(), (QStringList{"task_colour", "task_colour", "task_size", "task_size"}));
    }

    // Muted, a click on the speaking head says nothing: nothing reaches the
    // sound module, as with a click on the title; unmuted, it says the task.
    void repeatButtonMutedSaysNothing()
    {
        ConfigHome home;
        WorkDir dir;
        RecordingModule module;
        QVERIFY(module.loaded());
        Game game(12);
        game.show();
        QTRY_COMPARE(module.calls(), (QStringList{"Open", "Say task_colour"}));
        auto *repeat = game.form->findChild<TRepeatTaskButton *>(QStringLiteral("RepeatTaskButton"));
        QVERIFY(repeat);
        QWindow *window = game.form->windowHandle();
        ToggleMute();
        QTRY_COMPARE(module.calls(), (QStringList{"Open", "Say task_colour", "StopAll"}));
        module.forget();
        QTest::mouseClick(window, Qt::LeftButton, {}, repeat->geometry().center());
        QTest::qWait(200);
        QCOMPARE(module.calls(), QStringList{});
        ToggleMute();
        QTest::mouseClick(window, Qt::LeftButton, {}, repeat->geometry().center());
        QTRY_COMPARE(module.calls(), QStringList{"Say task_colour"});
    }

    // During the feedback a click on the speaking head is held with the
    // rest of the input: nothing is said over the feedback; once the next
    // level is dealt, the held click says its task.
    void repeatButtonHeldDuringFeedback()
    {
        WorkDir dir;
        BoxCatcher boxes;
        Game game(31);
        auto a = game.access();
        game.show();
        auto *repeat = game.form->findChild<TRepeatTaskButton *>(QStringLiteral("RepeatTaskButton"));
        QVERIFY(repeat);
        HeardAndSaid log(*game.form);
        TForm1::FeedbackPause = 1500;
        // Clicked as soon as the feedback shows; what is said watched until
        // it goes.
        QStringList saidDuringPause;
        bool clicked = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (game.form->Phase() != TGamePhase::Feedback)
                return;
            if (!clicked) {
                clicked = true;
                QTest::mouseClick(game.form->windowHandle(), Qt::LeftButton, {},
                                  repeat->geometry().center());
            }
            saidDuringPause = log.said();
        });
        watch.start(10);
        sortBoard(*game.form, true);
        watch.stop();
        QVERIFY(clicked);
        QCOMPARE(saidDuringPause.size(), 1); // the praise only
        QVERIFY2(saidDuringPause[0].startsWith(QStringLiteral("praise_")), qPrintable(saidDuringPause.join(' ')));
        QCOMPARE(a.LevelNum(), 2);
        // The chime's task, then the held click's.
        QTRY_COMPARE(log.said().size(), 3);
        QCOMPARE(log.said().mid(1), (QStringList{"task_colour", "task_colour"}));
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }

    // A muted game loads nothing of audio: not the module, not Qt
    // Multimedia, no thread; unmuted, the first sound loads them.
    void mutedGameLoadsNoAudio()
    {
        ConfigHome home;
        home.write("[Sound]\nMuted=true\n");
        WorkDir dir;
        platform::SetSoundModulePath(QStringLiteral(TRIMBOLA_SOUND_MODULE));
        Game game(7);
        game.show();
        sortBoard(*game.form, true);
        for (int s = 0; s < platform::SoundCount; ++s)
            platform::PlaySound(TSound(s));
        QVERIFY(!loaded(QStringLiteral("trimbola-sound.so")));
        QVERIFY(!loaded(QStringLiteral("libQt6Multimedia")));
        QVERIFY(!threadNamed("sound"));

        ToggleMute();
        platform::PlaySound(TSound::tick);
        // Loading Qt Multimedia from a cold disk on a busy machine takes
        // seconds; the wait is a bound, not a measure.
        QTRY_VERIFY_WITH_TIMEOUT(loaded(QStringLiteral("trimbola-sound.so")), 60000);
        QVERIFY(threadNamed("sound"));
        platform::SetSoundModulePath(QString()); // the thread ends
        QTRY_VERIFY(!threadNamed("sound"));
    }

    // --- What reaches the sound module ----------------------------------------

    // A level played through the recording module: each sound and phrase
    // reaches it once, in the order asked for. The verdict's sound comes
    // 150 ms after the pop of the last drop, and its phrase waits for it;
    // the phrase is stopped when the feedback goes.
    void levelThroughTheModule()
    {
        ConfigHome home;
        WorkDir dir;
        BoxCatcher boxes;
        RecordingModule module;
        QVERIFY(module.loaded());
        Game game(12);
        auto a = game.access();
        game.show();
        QTRY_COMPARE(module.calls(), (QStringList{"Open", "Say task_colour"}));
        module.forget();
        TForm1::FeedbackPause = 1500;
        sortBoard(*game.form, true);
        QCOMPARE(a.LevelNum(), 2);
        QTRY_COMPARE(module.calls().size(), 6 * 2 + 5);

        const QStringList calls = module.calls();
        const QList<qint64> moments = module.moments();
        QStringList expected;
        for (int i = 0; i < 6; ++i)
            expected << "Play tick" << "Play pop";
        QCOMPARE(calls.mid(0, 12), expected);
        QVERIFY2(QRegularExpression(QStringLiteral("^Say praise_[123]$")).match(calls[13]).hasMatch(),
                 qPrintable(calls.join(", ")));
        QCOMPARE(calls.mid(12), (QStringList{"Play jingle", calls[13], "StopSaying",
                                             "Play chime", "Say task_colour"}));
        // A timer never ends early; the last pop's call reached the module
        // before the verdict's sound was asked for.
        const qint64 afterPop = moments[12] - moments[11];
        QVERIFY2(afterPop >= 145, qPrintable(QStringLiteral("the jingle %1 ms after the pop").arg(afterPop)));
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
    }

    // Ctrl+M while a phrase or a sound plays has the module stop everything
    // at once; muted, nothing reaches the module; unmuted, the sounds do
    // again.
    void ctrlMStopsWhatPlays()
    {
        ConfigHome home;
        WorkDir dir;
        RecordingModule module;
        QVERIFY(module.loaded());
        Game game(12);
        auto a = game.access();
        game.show();
        // The task is being said.
        QTRY_COMPARE(module.calls(), (QStringList{"Open", "Say task_colour"}));
        module.forget();
        QTest::keyClick(game.form.get(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(soundMuted());
        QTRY_COMPARE(module.calls(), QStringList{"StopAll"});

        module.forget();
        dropPictureAt(*game.form, a.GameObjects()[0].Image, cellCentre(a, 1, 0, 0));
        QTest::mouseClick(game.form->windowHandle(), Qt::LeftButton, {},
                          a.Label1()->geometry().center()); // the task, not said
        QTest::qWait(200);
        QCOMPARE(module.calls(), QStringList{});

        QTest::keyClick(game.form.get(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!soundMuted());
        dropPictureAt(*game.form, a.GameObjects()[1].Image, cellCentre(a, 1, 0, 1));
        // The pop is playing.
        QTRY_COMPARE(module.calls(), (QStringList{"Play tick", "Play pop"}));
        module.forget();
        QTest::keyClick(game.form.get(), Qt::Key_M, Qt::ControlModifier);
        QTRY_COMPARE(module.calls(), QStringList{"StopAll"});
        QTest::keyClick(game.form.get(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!soundMuted());
    }

    // Muting drops a sound asked for with a delay and the phrase waiting
    // for it: neither reaches the module afterwards.
    void muteDropsWhatIsDue()
    {
        ConfigHome home;
        RecordingModule module;
        QVERIFY(module.loaded());
        platform::PlaySound(TSound::jingle, 150);
        platform::Say(QStringLiteral("praise_1"));
        ToggleMute();
        QTRY_COMPARE(module.calls(), (QStringList{"Open", "StopAll"}));
        QTest::qWait(400);
        QCOMPARE(module.calls(), (QStringList{"Open", "StopAll"}));
        ToggleMute();
    }

    // --- The sound module -----------------------------------------------------

    void moduleThatCannotLoad_data()
    {
        QTest::addColumn<QString>("module");
        QTest::newRow("missing") << QStringLiteral("no-such-module.so");
        QTest::newRow("not a module") << QStringLiteral("debug.txt");
        QTest::newRow("a folder") << QStringLiteral("images");
    }

    // Without a module that loads, the game plays silently: no message box,
    // no warning, the log as it would be, and the pause as long as it is.
    void moduleThatCannotLoad()
    {
        QFETCH(QString, module);
        ConfigHome home;
        WorkDir dir;
        BoxCatcher boxes;
        platform::SetSoundModulePath(dir.file(module));
        Game game(11);
        auto a = game.access();
        game.show();
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        sortBoard(*game.form, true);
        QCOMPARE(a.LevelNum(), 2);
        QVERIFY(onlyGameLines(dir.logMessages()));
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
        platform::SetSoundModulePath(QString());
    }

    // The real module with no sound server to reach: every sound is asked
    // for, twice over several seconds, while the server is looked for again;
    // the game goes on, with no message box, nothing about sound in the
    // log, and no message said twice.
    void realModuleWithoutServer()
    {
        QVERIFY2(qEnvironmentVariable("PULSE_SERVER").contains(QStringLiteral("no-sound-server")),
                 "the test command points PULSE_SERVER at no server");
        ConfigHome home;
        WorkDir dir;
        BoxCatcher boxes;
        MessageCatcher catcher;
        platform::SetSoundModulePath(QStringLiteral(TRIMBOLA_SOUND_MODULE));
        Game game(12);
        auto a = game.access();
        game.show();
        TForm1::FeedbackPause = 1500;
        sortBoard(*game.form, true);      // pops, jingle, chime
        sortBoard(*game.form, false);     // pops, try again
        for (int round = 0; round < 2; ++round) {
            for (int s = 0; s < platform::SoundCount; ++s)
                platform::PlaySound(TSound(s));
            QTest::qWait(1700); // Qt Multimedia looks for the server every 3 s
        }
        QCOMPARE(a.LevelNum(), 2);
        QVERIFY(onlyGameLines(dir.logMessages()));
        QVERIFY(boxes.messages.isEmpty() && boxes.errors.isEmpty());
        const QStringList said = catcher.messages();
        for (const QString &m : said)
            QVERIFY2(said.count(m) == 1, qPrintable(QStringLiteral("said %1 times: %2").arg(said.count(m)).arg(m)));
        platform::SetSoundModulePath(QString()); // the module lets go, the thread ends
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
