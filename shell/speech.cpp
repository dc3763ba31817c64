// What the game says: the level's task, and the name of the picture the
// keyboard's ring moves onto. The feedback's phrases are said with the
// feedback (verdict.cpp). Every phrase is one of the recorded ones, named
// as in the phrase list the recordings are made from.
#include "umain.h"
#include "programicon.h"

#include "sound.h"

#include <QTimer>

namespace {
// The first task waits until the window has been painted and has settled.
constexpr int FirstTaskAfterMs = 300;
} // namespace

QString TaskPhrase(std::int32_t SortPropertyNum)
{
    return SortPropertyNum == ptSize ? QStringLiteral("task_size") : QStringLiteral("task_colour");
}

QString ItemPhrase(std::int32_t Index)
{
    return QStringLiteral("item_%1").arg(Index);
}

// The task of the level dealt, said after the sound of the deal.
void TForm1::SayTask()
{
    if (m_game.GridsCount >= 1)
        platform::Say(TaskPhrase(m_game.SortPropertyNum));
}

// 300 ms after the window is shown, and never before its first frame is
// finished: the sound module is loaded only after the first paint, however
// slowly that comes.
void TForm1::SayFirstTask()
{
    QTimer::singleShot(FirstTaskAfterMs, this, [this] {
        m_firstTaskDue = true;
        sayFirstTaskWhenFramed();
    });
}

void TForm1::FirstFrameFinished()
{
    m_firstFrameFinished = true;
    sayFirstTaskWhenFramed();
}

void TForm1::sayFirstTaskWhenFramed()
{
    if (!m_firstTaskDue || !m_firstFrameFinished)
        return;
    m_firstTaskDue = false;
    // The icon's PNGs are decoded now too, well clear of the first frame.
    setWindowIcon(ProgramIcon());
    if (m_game.Phase() == TGamePhase::Playing)
        SayTask();
}

// A click on the level's title says the task again.
void TForm1::Label1Click()
{
    SayTask();
}

// So does the speaking head under the speaker.
void TForm1::RepeatTaskClick()
{
    SayTask();
}

// When the ring has come onto another picture, its name is said.
void TForm1::SayRingedName()
{
    const TImage *ringed = m_game.KeyState.Shown && !m_game.KeyState.Holding ? RingedPicture() : nullptr;
    const std::int32_t said = ringed ? ringed->Tag : 0;
    if (said != 0 && said != m_ringSaid)
        platform::Say(ItemPhrase(said));
    m_ringSaid = said;
}
