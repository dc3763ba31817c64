// Judging a full board, ten seconds of feedback, and the next level.
#include "umain.h"

#include "runtime.h"

#include <array>

namespace {

const std::array<const char *, 3> HappyPhrases{"Правильно!", "Молодец!", "Верно!"};
const std::array<const char *, 1> SadPhrases{"Неправильно, попробуй еще раз"};
const char *const GameCompleted = "Ты прошел всю игру!";
constexpr quint32 clGreen = 0x008000;
constexpr quint32 clRed = 0x0000FF;

template<size_t N>
QString randomPhrase(const std::array<const char *, N> &phrases)
{
    return QString::fromUtf8(phrases[platform::Random(N)]);
}

} // namespace

bool TForm1::CheckResult() const
{
    for (std::int32_t gNum = 1; gNum <= GridsCount; ++gNum) {
        QString PropValue;
        for (std::int32_t cNum = 0; cNum < GridColsNum; ++cNum) {
            for (std::int32_t rNum = 0; rNum < GridRowsNum; ++rNum) {
                const std::int32_t ItemIndex = Grids[gNum][cNum][rNum];
                if (ItemIndex == -1)
                    continue;
                const QString &value =
                    GameObjectsBase[ItemIndex].Properties.at(size_t(SortPropertyNum)).Value;
                if (PropValue.isEmpty())
                    PropValue = value;
                else if (value != PropValue)
                    return false;
            }
        }
    }
    return true;
}

void TForm1::Verdict()
{
    if (CheckResult()) {
        ShowYes(QString());
        if (LevelNum >= LastLevelNum) {
            ShowYes(QString::fromUtf8(GameCompleted));
            StartLevel(1);
        } else {
            StartLevel(LevelNum + 1);
        }
    } else {
        ShowNo(QString());
        StartLevel(LevelNum);
    }
}

void TForm1::ShowYes(const QString &Message)
{
    Memo1->SetText(Message.isEmpty() ? randomPhrase(HappyPhrases) : Message);
    Memo1->SetFontColor(platform::ColorFromBGR(clGreen));
    ShowFeedback(HappyImage);
}

void TForm1::ShowNo(const QString &Message)
{
    Memo1->SetText(Message.isEmpty() ? randomPhrase(SadPhrases) : Message);
    Memo1->SetFontColor(platform::ColorFromBGR(clRed));
    ShowFeedback(SadImage);
}

// The steps both feedbacks share once the phrase and its colour are set.
void TForm1::ShowFeedback(TImage *Picture)
{
    MessagePanel->setVisible(true);
    Picture->BringToFront();
    Picture->SetVisible(true);
    platform::ProcessMessages();
    platform::Sleep(FeedbackPause);
    Picture->SetVisible(false);
    MessagePanel->setVisible(false);
    Memo1->Clear();
}
