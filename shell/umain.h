// The main window and the free procedures of the program's main unit.
#pragma once

#include "catalogue.h"
#include "debuglog.h"
#include "game.h"
#include "geometry.h"
#include "keyboard.h"
#include "rules.h"
#include "stuckhelp.h"
#include "types.h"

#include "language.h"
#include "tcontrols.h"

#include <QElapsedTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QFrame;
class QTimer;
class TAdultDoor;
class TCornerForm;
class QWindow;
class TBoardView;
class TFadedCopy;
class TMarkFrame;
class TSwitchPlay;

inline constexpr int FeedbackPauseMs = 10000;

// The feedbacks the game shows.
enum class TFeedback { Praise, TryAgain, GameCompleted };

// The recorded phrases that say a level's task and a picture's name.
QString TaskPhrase(std::int32_t SortPropertyNum);
QString ItemPhrase(std::int32_t Index);

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    void FormShow(QObject *Sender);
    void FormPaint(QObject *Sender);

    void Image1MouseDown(TImage *Sender, Qt::MouseButton Button, platform::TShiftState Shift,
                         int X, int Y);
    void Image1MouseMove(TImage *Sender, platform::TShiftState Shift, int X, int Y);
    void Image1MouseUp(TImage *Sender, Qt::MouseButton Button, platform::TShiftState Shift,
                       int X, int Y);

    QString AddObjectFromBase(std::int32_t ONum);

    // A key of the keyboard scheme pressed on the main window.
    void FormKeyDown(QObject *Sender, keys::TKey Key);

    // Test seam: the length of one feedback pause.
    static inline int FeedbackPause = FeedbackPauseMs;

    TGamePhase Phase() const { return m_game.Phase(); }

    // Full screen (F11): the board as large as the screen allows, centred;
    // the choice is kept for the next start, when ShowAsChosen shows the
    // window as it was left.
    void ShowAsChosen();
    bool FullScreen() const;
    // Shown smaller than designed, in a window, as the screen is too small.
    bool Fitted() const;
    void FitFramedWindow(const QMargins &frame);
    void SetFullScreen(bool on);
    void ToggleFullScreen();

    // The grown-ups' corner: opened by a long hold of the "?" (or of
    // Ctrl+Shift+F12) and the right answer to its question; while it is
    // open the game waits. The pages other parts of the program add.
    void OpenCorner();
    bool CornerOpen() const { return m_cornerOpen; }
    void SetCornerPages(std::function<void(TCornerForm &)> make) { m_makeCornerPages = std::move(make); }

public slots:
    void Label1Click();
    void RepeatTaskClick();
    void Label2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend struct TForm1TestAccess;
    friend class TStuckHelp;
    friend class TSwitchPlay;

    // Level setup
    void StartLevel(std::int32_t NewLevelNum);
    TStrings SelectPropValuesDistinct(std::int32_t PropIndex) const;
    TIndexes SelectByPropValues(std::int32_t PropNum, const TStrings &PropValues) const;
    std::int32_t DifPropValues(std::int32_t PropertyNum) const;
    std::int32_t MenuItemIndex(std::int32_t bi) const;
    std::int32_t NewObjectLeft() const;
    void ClearMenuItems();
    void ClearGrids();

    // Board
    TBoardLayout Layout() const;
    TItemCoord GetItemCoord(const TImage *Img) const;

    // Dragging, by mouse and by keys
    std::int32_t ItemsInGrids() const;
    std::int32_t PictureItem(const TImage *Picture) const;
    void PickUpPicture(TImage *Sender);
    void DropPicture(TImage *Sender, const TItemCoord &Coords);
    void ShowDropTarget(const TImage *Sender);
    void HideDropTarget();

    // Playing with the keyboard
    void WatchKeyboard();
    TIndexes PicturesInRow() const;
    TImage *RingedPicture() const;
    void PutDownPicture();
    void PutBackPicture();
    void RingAfterDrop();
    void KeysMouseDown();
    void EndKeyHold();
    void ShowKeyMarks();
    void HideKeyMarks();

    // What the game says
    void SayTask();
    void SayFirstTask();
    void FirstFrameFinished();
    void sayFirstTaskWhenFramed();
    void SayRingedName();

    // Verdict and the feedback pause
    bool CheckResult() const;
    void ShowYes(const QString &Message);
    void ShowNo(const QString &Message);
    void ShowFeedback(TFeedback Feedback, const QString &Phrase, const QString &Spoken);
    void PhaseChanged(TGamePhase Phase);
    void HideFeedback();
    void ShowWrongPictures();
    void HideWrongPictures();
    QRect PictureIn(const TItemCoord &Cell) const;
    void Verdict();
    void FeedbackTimerTimer();
    void RecordVerdict();

    // The grown-ups' corner and its settings
    void WatchAdultDoor();
    void AdultSettingChanged(const QString &key);
    std::int32_t FirstLevel() const;
    int PauseMs() const;
    bool KeepsClick() const;
    bool OnQuestionMark(const QWindow *window, QPointF point) const;
    void ShowLeaveControl();
    // The language changed: every text shown or named set again.
    void Retranslate();
    void setAccessibleNames();

    // The controls of the window's design.
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TImage *HappyImage = nullptr;
    TImage *SadImage = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    QFrame *MessagePanel = nullptr;
    TMemo *Memo1 = nullptr;

    TGame m_game;                     // the level, the board and the phase
    std::vector<TImage *> m_pictures; // the dealt items' pictures, as m_game.GameObjects
    std::int32_t MPX = 0;
    std::int32_t MPY = 0;
    bool MPressed = false;
    bool m_carried = false; // the picture pressed has moved since the press
    std::int32_t ImgOldX = 0;
    std::int32_t ImgOldY = 0;
    QTimer *FeedbackTimer = nullptr;
    // For the record of how the child did: the deal's clock, and how the
    // last picture was dropped ("mouse" or "keys").
    QElapsedTimer m_sinceDeal;
    QString m_dropInput = QStringLiteral("mouse");
    bool m_pressByTouch = false; // the last press was a finger's
    QRect m_dropTarget;                  // the highlighted cell's fill while dragging
    std::vector<TMarkFrame *> m_wrongMarks; // round the pictures in a wrong grid
    TMarkFrame *PictureRing = nullptr; // made at the first key of the scheme
    TMarkFrame *CellCursor = nullptr;
    TFadedCopy *HeldCopy = nullptr; // the held picture, faded, in the cursor's cell
    TStuckHelp *StuckHelp = nullptr; // help when no input comes
    TSwitchPlay *SwitchPlay = nullptr; // playing with one or two switches
    std::int32_t m_ringSaid = 0; // the Tag of the picture whose name the ring said last
    const words::TWord *m_feedbackWord = nullptr; // the feedback's phrase shown, when it is a word
    platform::TLanguage m_language = platform::CurrentLanguage(); // the texts shown are in it
    bool m_shown = false;
    bool m_firstPaint = false;         // the window has had its first paint event
    bool m_firstFrameFinished = false; // and the frame of it is finished
    bool m_firstTaskDue = false;       // the first task waits for that frame
    void ShowWindowed();
    void showFitted(double scale, QPoint place);
    void showFittedWindow(double scale);
    void ensureBoardView();
    TBoardView *m_boardView = nullptr; // made when full screen is first asked for
    bool m_fitted = false;             // the view shows the window smaller, as a window
    QPoint m_windowPlace;              // where the window was before full screen
    TAdultDoor *m_door = nullptr;      // the way into the grown-ups' corner
    bool m_cornerOpen = false;
    std::function<void(TCornerForm &)> m_makeCornerPages;
};

extern TForm1 *Form1;

// Kiosk mode (settings::Kiosk): full screen that only the corner leaves.
bool KioskOn();
