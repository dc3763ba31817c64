// Start-up of the main window, its first showing and the "?".
#include "umain.h"
#include "uabout.h"
#include "fullscreen.h"
#include "programicon.h"
#include "ui_umain.h"

#include "accessibility.h"
#include "longtime.h"
#include "mutekey.h"
#include "repeatkey.h"
#include "switchplay.h"
#include "placement.h"
#include "runtime.h"
#include "wmhints.h"
#include "words.h"

#include <QEvent>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>

TForm1 *Form1 = nullptr;

namespace {
constexpr QPoint DesignedPosition{673, 267};
constexpr QSize ClientSize{999, 742};
constexpr int TitleGap = 4; // pixels between a level title and the "?"
} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    platform::MapDesignTypefaces();
    Ui::TForm1 design;
    design.setupUi(this);
    Label1 = design.Label1;
    Label2 = design.Label2;
    HappyImage = design.HappyImage;
    SadImage = design.SadImage;
    StatusBar1 = design.StatusBar1;
    MessagePanel = design.MessagePanel;
    Memo1 = design.Memo1;
    platform::AutoSizeLabels(this);
    // Fixed dialog frame: title and close box only; the size cannot change.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientSize);
    // On a screen too small for the designed place, stay on the screen,
    // title bar included.
    platform::KeepOnScreen(this, DesignedPosition);
    platform::DropResizeFunction(this);

    // The memo's background is the form's colour, not the panel's grey.
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
    Memo1->setPalette(memoPalette);
    Memo1->setFrameShape(QFrame::NoFrame);

    // The "?" reaches above the window's top edge, as designed; its glyph
    // is drawn whole below it.
    Label2->KeepInkBelowParentTop();
    // Every level title stays on one line, clear of the "?".
    Label1->KeepLeftOf(Label2, TitleGap);

    // Labels and pictures lie beneath the windowed controls.
    Label2->stackUnder(StatusBar1);

    connect(Label1, &TLabel::clicked, this,
            [this] { platform::RunHandler([this] { Label1Click(); }); });

    setAccessibleNames();
    platform::SetAccessible(Memo1, QAccessible::StaticText);
    Memo1->SetNameFollowsText(true);
    m_game.PhaseChanged = [this](TGamePhase Phase) { PhaseChanged(Phase); };
    StuckHelp = new TStuckHelp(*this);
    SwitchPlay = new TSwitchPlay(*this);

    AddMuteShortcut(this);
    AddSpeakerButton(this);
    AddRepeatTaskButton(this, [this] { platform::RunHandler([this] { RepeatTaskClick(); }); });
    AddFullScreenKey(this);
    WatchAdultDoor();
}

TForm1::~TForm1()
{
    if (m_boardView) {
        m_boardView->Release(); // the view must not free the window with itself
        delete m_boardView;
    }
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    WatchKeyboard();
    // The window is shown once; restoring it from an icon is not a showing.
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    if (AboutForm)
        UseProgramIconWhenShown(AboutForm, this);
    platform::RunHandler([this] { FormShow(this); });
}

void TForm1::paintEvent(QPaintEvent *)
{
    platform::RunHandler([this] { FormPaint(this); });
    if (!m_firstPaint) {
        m_firstPaint = true;
        // Once the event loop has finished the frame.
        QTimer::singleShot(0, this, [this] { FirstFrameFinished(); });
    }
}

void TForm1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        platform::ReloadLongTimeSettings();
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QWidget::changeEvent(event);
}

void TForm1::setAccessibleNames()
{
    platform::SetAccessible(Label2, QAccessible::Button, words::AboutButton.Text());
    platform::SetAccessible(StatusBar1, QAccessible::StatusBar, words::StatusBarName.Text());
    platform::SetAccessible(MessagePanel, QAccessible::Pane, words::FeedbackPanelName.Text());
    platform::SetAccessible(HappyImage, QAccessible::Graphic, words::HappyPictureName.Text());
    platform::SetAccessible(SadImage, QAccessible::Graphic, words::SadPictureName.Text());
}

// The texts in the new language, at once: the title bar (the game's name,
// the design's title), the level's title, the feedback's phrase and every
// accessible name. The speaker and the speaking head set their own.
void TForm1::Retranslate()
{
    // Qt's own Russian texts, loaded for a box, change nothing of ours.
    if (m_language == platform::CurrentLanguage())
        return;
    m_language = platform::CurrentLanguage();
    setWindowTitle(words::ProgramTitle.Text());
    setAccessibleNames();
    if (const TLevelInfo *level = LevelInfo(m_game.LevelNum))
        Label1->SetCaption(QString::number(m_game.LevelNum) + level->TitleSuffix.Text());
    if (m_feedbackWord && MessagePanel->isVisible())
        Memo1->SetText(m_feedbackWord->Text());
    // (A picture whose file could not be shown has no number yet.)
    for (TImage *picture : m_pictures) {
        if (picture->Tag >= 1 && picture->Tag <= words::PicturesCount)
            picture->setAccessibleName(ItemSpokenName(picture->Tag));
    }
}

void TForm1::FormShow(QObject *)
{
    StartDebugging();
    m_game.GameObjects.clear();
    m_pictures.clear();
    StartLevel(FirstLevel());
    SayFirstTask();
}

void TForm1::Label2Click()
{
    // A press held for a second or longer is no click: the way into the
    // grown-ups' corner.
    if (!KeepsClick())
        return;
    platform::RunHandler([this] { AboutForm->ShowModal(this); });
}
