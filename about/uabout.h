// The About window: title, credits, links and the rotating sayings.
#pragma once

#include "language.h"
#include "tcontrols.h"
#include "words.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <vector>

// The sayings, shown one at a time (words.h).
inline constexpr std::int32_t WordsCount = words::SayingsCount;
inline constexpr const auto &Words = words::Sayings;

// How often each saying has been newly picked during the run.
extern std::vector<std::int32_t> ShowCounters;
// The sayings picked during the current opening, and the one on display.
extern std::vector<std::int32_t> History;
extern std::int32_t HistoryPointer;

class QPushButton;

class TAboutForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget *parent = nullptr);

    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender);
    // Shows the window modally, kept above the given window.
    int ShowModal(QWidget *Over = nullptr);

public slots:
    void Label3Click();
    void Label6Click();
    void NextBtnClick();
    void PrevBtnClick();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    // A new language: the design's texts, the names and the saying shown.
    void changeEvent(QEvent *event) override;

private:
    friend struct TAboutFormTestAccess;
    // The controls are built when the window is first shown: most runs
    // never open it, and building them costs start-up time and memory.
    void ensureBuilt();
    bool built = false;
    platform::TLanguage m_language = platform::CurrentLanguage(); // the texts shown are in it
    void ShowNext();
    void showWord(std::int32_t index);
    void setAccessibleNames();

    // The controls of the window's design that the window uses itself.
    TLabel *Label3 = nullptr;
    TLabel *Label6 = nullptr;
    QPushButton *PrevBtn = nullptr;
    QPushButton *NextBtn = nullptr;
    QPushButton *BitBtn1 = nullptr;
    TMemo *Memo1 = nullptr;
};

extern TAboutForm *AboutForm;
