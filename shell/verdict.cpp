// Showing the verdict on a full board, the feedback and its pause, and the
// next level.
//
// The drop that fills the board has the game judge it and enter the
// feedback, which holds the window's input; the feedback is shown and the
// feedback timer started. When the timer ends, the feedback goes; after the
// last level the congratulation follows for another pause; then the next
// level is dealt and the game plays again, which hands the held input on,
// so it acts on the new deal. The game plays again also when that deal
// fails: the window never stays deaf.
#include "umain.h"
#include "switchplay.h"

#include "record.h"
#include "runtime.h"
#include "sound.h"
#include "tmarkframe.h"
#include "words.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

const auto &HappyPhrases = words::HappyPhrases;
const auto &SadPhrases = words::SadPhrases;
const words::TWord &GameCompleted = words::GameCompleted;
constexpr quint32 clGreen = 0x008000;
constexpr quint32 clRed = 0x0000FF;
// The verdict's sound follows the pop of the last drop instead of sounding
// over it.
constexpr int VerdictSoundAfterDropMs = 150;

// A picture in a wrong grid gets a red band round its cell: a shape that
// stands out on the white cell and every picture colour, also where red is
// hard to tell from green. Clear of the keyboard's marks, which are blue
// and orange. The band leaves the picture's own rectangle clear, so no
// pixel of the picture is hidden: round a small picture it is whole, beside
// a big one (as high as the cell) it stands as a bar on each side.
const QColor WrongColour{215, 0, 30}; // #D7001E
constexpr int WrongInset = 2;
constexpr int WrongThickness = 7;
const words::TWord &WrongDescription = words::WrongGrid;

// The recordings of the phrases, with ё where the screen writes е.
const QString SpokenTryAgain = QStringLiteral("tryagain");
const QString SpokenGameCompleted = QStringLiteral("completed");

QString praiseSpoken(size_t index)
{
    return QStringLiteral("praise_%1").arg(index + 1);
}

platform::TSound soundOf(TFeedback Feedback)
{
    switch (Feedback) {
    case TFeedback::Praise:
        return platform::TSound::jingle;
    case TFeedback::TryAgain:
        return platform::TSound::tryagain;
    case TFeedback::GameCompleted:
        break;
    }
    return platform::TSound::fanfare;
}

} // namespace

bool TForm1::CheckResult() const
{
    return rules::CheckResult(m_game.Grids, m_game.GridsCount, m_game.GridColsNum,
                              m_game.SortPropertyNum);
}

// Input is held exactly while a feedback is shown: the game's phase decides.
void TForm1::PhaseChanged(TGamePhase Phase)
{
    StuckHelp->PhaseChanged(Phase);
    if (Phase == TGamePhase::Playing)
        platform::ReleaseInput();
    else
        platform::HoldInput(this);
    SwitchPlay->PhaseChanged(Phase);
}

// The game has judged the full board and shows its feedback.
void TForm1::Verdict()
{
    if (CheckResult()) {
        ShowYes(QString());
    } else {
        ShowNo(QString());
        ShowWrongPictures();
    }
    if (!FeedbackTimer) {
        FeedbackTimer = new QTimer(this);
        FeedbackTimer->setSingleShot(true);
        FeedbackTimer->setTimerType(Qt::PreciseTimer);
        connect(FeedbackTimer, &QTimer::timeout, this,
                [this] { platform::RunHandler([this] { FeedbackTimerTimer(); }); });
    }
    FeedbackTimer->start(PauseMs());
    RecordVerdict();
}

// Every verdict goes into the record of how the child did; the record
// module writes it on a thread of its own, so the game never waits for it.
// Without the module nothing is recorded.
void TForm1::RecordVerdict()
{
    TRecordModule *record = progress::Record();
    if (!record)
        return;
    const TVerdict &verdict = m_game.Verdict();
    TVerdictRow row;
    row.Time = QDateTime::currentDateTime();
    row.Level = m_game.LevelNum;
    row.Property = m_game.SortPropertyNum == ptSize ? QStringLiteral("size") : QStringLiteral("colour");
    row.Correct = verdict.Correct;
    row.Seconds = m_sinceDeal.isValid() ? m_sinceDeal.elapsed() / 1000.0 : 0.0;
    for (size_t i = 0; i < m_game.GameObjects.size(); ++i) {
        const TItemCoord at = m_game.PlaceOf(static_cast<std::int32_t>(i));
        if (std::find(verdict.WrongCells.begin(), verdict.WrongCells.end(), at) != verdict.WrongCells.end())
            row.WrongFiles << QFileInfo(m_game.GameObjects[i].FileName).fileName();
    }
    row.Input = m_dropInput;
    record->Record(row);
}

// The end of a feedback pause.
void TForm1::FeedbackTimerTimer()
{
    HideFeedback();
    const TFeedbackEnd end = m_game.EndFeedback();
    if (end.FinalFeedback) {
        ShowYes(GameCompleted.Text());
        FeedbackTimer->start(PauseMs());
        return;
    }
    // Whatever becomes of the deal, the game plays on afterwards.
    const auto resume = qScopeGuard([this] { m_game.Resume(); });
    StartLevel(end.LevelNum);
    // A level dealt anew after a wrong sorting has no chime, but its task is
    // said again, as a new level's is: the child hears what to do once more.
    if (end.AfterCorrect)
        platform::PlaySound(platform::TSound::chime);
    SayTask();
    RingAfterDrop();
}

// The praise (an empty message) or the given message, in green with the
// happy picture.
void TForm1::ShowYes(const QString &Message)
{
    if (Message.isEmpty()) {
        const size_t drawn = platform::Random(HappyPhrases.size());
        m_feedbackWord = &HappyPhrases[drawn];
        ShowFeedback(TFeedback::Praise, HappyPhrases[drawn].Text(), praiseSpoken(drawn));
    } else {
        m_feedbackWord = Message == GameCompleted.Text() ? &GameCompleted : nullptr;
        ShowFeedback(TFeedback::GameCompleted, Message, SpokenGameCompleted);
    }
}

void TForm1::ShowNo(const QString &Message)
{
    m_feedbackWord = Message.isEmpty() ? &SadPhrases[platform::Random(SadPhrases.size())] : nullptr;
    const QString phrase = m_feedbackWord ? m_feedbackWord->Text() : Message;
    ShowFeedback(TFeedback::TryAgain, phrase, SpokenTryAgain);
}

// The feedback is shown, then its sound is heard, then its phrase is said.
void TForm1::ShowFeedback(TFeedback Feedback, const QString &Phrase, const QString &Spoken)
{
    const bool happy = Feedback != TFeedback::TryAgain;
    TImage *Picture = happy ? HappyImage : SadImage;
    Memo1->SetText(Phrase);
    Memo1->SetFontColor(platform::ColorFromBGR(happy ? clGreen : clRed));
    MessagePanel->setVisible(true);
    Picture->BringToFront();
    Picture->setVisible(true);
    // Only the congratulation comes at the end of a pause instead.
    const bool afterDrop = Feedback != TFeedback::GameCompleted;
    platform::PlaySound(soundOf(Feedback), afterDrop ? VerdictSoundAfterDropMs : 0);
    platform::Say(Spoken);
}

void TForm1::HideFeedback()
{
    platform::StopSaying(); // nothing said outlasts its feedback
    HideWrongPictures();
    HappyImage->setVisible(false);
    SadImage->setVisible(false);
    MessagePanel->setVisible(false);
    Memo1->Clear();
    m_feedbackWord = nullptr;
}

// During the try-again feedback, the pictures that break their grid's rule
// are marked, and screen readers hear that they are in the wrong grid.
void TForm1::ShowWrongPictures()
{
    const std::vector<TItemCoord> &cells = m_game.Verdict().WrongCells;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i == m_wrongMarks.size()) {
            auto *mark = new TMarkFrame(this);
            mark->setObjectName(QStringLiteral("WrongMark"));
            m_wrongMarks.push_back(mark);
        }
        const QRect cell = board::CellRect(Layout(), cells[i]);
        m_wrongMarks[i]->SetFrame(cell.adjusted(WrongInset, WrongInset, -WrongInset, -WrongInset),
                                  WrongThickness, WrongColour, PictureIn(cells[i]));
        m_wrongMarks[i]->setVisible(true);
    }
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        const TItemCoord at = m_game.PlaceOf(static_cast<std::int32_t>(i));
        if (std::find(cells.begin(), cells.end(), at) != cells.end())
            m_pictures[i]->setAccessibleDescription(WrongDescription.Text());
    }
}

// The rectangle of the picture that lies in the cell; empty if none does.
QRect TForm1::PictureIn(const TItemCoord &Cell) const
{
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        if (m_game.PlaceOf(static_cast<std::int32_t>(i)) == Cell)
            return m_pictures[i]->BoundsRect();
    }
    return QRect();
}

void TForm1::HideWrongPictures()
{
    for (TMarkFrame *mark : m_wrongMarks)
        mark->setVisible(false);
    for (TImage *picture : m_pictures)
        picture->setAccessibleDescription(QString());
}
