// Judging a full board, ten seconds of feedback, and the next level.
#include "umain.h"

#include "runtime.h"
#include "sound.h"

#include <array>

namespace {

const std::array<const char *, 3> HappyPhrases{"Правильно!", "Молодец!", "Верно!"};
const std::array<const char *, 1> SadPhrases{"Неправильно, попробуй еще раз"};
const char *const GameCompleted = "Ты прошел всю игру!";
constexpr quint32 clGreen = 0x008000;
// These colours hold blue in the high byte and red in the low one, so 0x0000FF is red; they must
// pass through ColorFromBGR.
constexpr quint32 clRed = 0x0000FF;

// N comes from the array itself, so the drawn index stays in range when phrases are added or
// removed.
template<size_t N>
QString randomPhrase(const std::array<const char *, N> &phrases)
{
    return QString::fromUtf8(phrases[platform::Random(N)]);
}

} // namespace

bool TForm1::CheckResult() const
{
    return rules::CheckResult(Grids, GridsCount, GridColsNum, SortPropertyNum);
}

// The verdict and the next level are settled before any feedback, since showing it processes
// pending messages. Solving the last level shows two feedbacks in a row, the praise and then the
// congratulation, each with its own pause, before level 1 is dealt.
void TForm1::Verdict()
{
    const bool correct = CheckResult();
    const rules::TNextLevel next = rules::NextLevel(LevelNum, correct);
    if (correct)
        ShowYes(QString());
    else
        ShowNo(QString());
    if (next.GameCompleted)
        ShowYes(QString::fromUtf8(GameCompleted));
    StartLevel(next.LevelNum);
    if (correct) // a level dealt anew after a wrong sorting has no chime
        platform::PlaySound(platform::TSound::NextLevel);
}

void TForm1::ShowYes(const QString &Message)
{
    Memo1->SetText(Message.isEmpty() ? randomPhrase(HappyPhrases) : Message);
    Memo1->SetFontColor(platform::ColorFromBGR(clGreen));
    // The final message is recognised by its text, so the caller must pass exactly GameCompleted
    // to get its sound.
    const bool Final = Message == QString::fromUtf8(GameCompleted);
    ShowFeedback(HappyImage, Final ? platform::TSound::GameCompleted : platform::TSound::Praise);
}

void TForm1::ShowNo(const QString &Message)
{
    Memo1->SetText(Message.isEmpty() ? randomPhrase(SadPhrases) : Message);
    Memo1->SetFontColor(platform::ColorFromBGR(clRed));
    ShowFeedback(SadImage, platform::TSound::TryAgain);
}

// The steps both feedbacks share once the phrase and its colour are set.
void TForm1::ShowFeedback(TImage *Picture, platform::TSound Sound)
{
    MessagePanel->setVisible(true);
    Picture->BringToFront();
    Picture->setVisible(true);
    // Lets the panel and picture be painted before the pause begins.
    platform::ProcessMessages();
    platform::PlaySound(Sound);
    platform::Sleep(FeedbackPause);
    Picture->setVisible(false);
    MessagePanel->setVisible(false);
    Memo1->Clear();
}
