// The grown-ups' corner from the game's side: the way in, the game waiting
// while the corner is open, and the game following the corner's settings.
#include "umain.h"
#include "uabout.h"
#include "door.h"
#include "fullscreen.h"
#include "question.h"
#include "ucorner.h"

#include "levels.h"
#include "record.h"
#include "words.h"
#include "qttranslation.h"
#include "runtime.h"
#include "settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

namespace {
// Keeps a dialog above the game's window (or its full-screen view) under
// every window manager, as the About window is kept.
void keepAbove(QWidget *dialog, QWidget *game)
{
    if (QWindow *over = platform::InputWindow(game)) {
        dialog->winId();
        dialog->windowHandle()->setTransientParent(over);
    }
}
} // namespace

bool KioskOn()
{
    return settings::Program().Get(settings::Kiosk);
}

void TForm1::WatchAdultDoor()
{
    m_door = new TAdultDoor(
        [this](const QWindow *window, QPointF point) { return OnQuestionMark(window, point); },
        [this] {
            // Only from the game itself while it plays, with no other
            // window waiting.
            return !QApplication::activeModalWidget() && isVisible()
                && m_game.Phase() == TGamePhase::Playing;
        },
        this);
    connect(m_door, &TAdultDoor::Opened, this,
            [this] { platform::RunHandler([this] { OpenCorner(); }); });

    m_game.Levels = levels::RangeOf(settings::Program().Get(settings::LevelSet));
    connect(&settings::Program(), &settings::TSettings::Changed, this,
            [this](const QString &key) { platform::RunHandler([this, key] { AdultSettingChanged(key); }); });
}

// Whether a point of the window that carries the game's input lies on the
// "?": the window itself, or the view that shows it full screen or smaller.
bool TForm1::OnQuestionMark(const QWindow *window, QPointF point) const
{
    if (window != platform::InputWindow(const_cast<TForm1 *>(this)))
        return false;
    QPointF onBoard = point;
    if (QGraphicsProxyWidget *proxy = graphicsProxyWidget()) {
        const QGraphicsView *view = proxy->scene()->views().value(0);
        if (!view)
            return false;
        const QPoint inViewport = view->viewport()->mapFrom(view, point.toPoint());
        onBoard = proxy->mapFromScene(view->mapToScene(inViewport));
    }
    return Label2->geometry().contains(onBoard.toPoint());
}

std::int32_t TForm1::FirstLevel() const
{
    settings::TSettings &chosen = settings::Program();
    return levels::StartLevel(chosen.Get(settings::StartLevel), chosen.Get(settings::LastLevel),
                              m_game.Levels);
}

int TForm1::PauseMs() const
{
    return levels::PauseMs(FeedbackPause, settings::Program().Get(settings::PauseSeconds));
}

bool TForm1::KeepsClick() const
{
    return !m_door || m_door->TakesClick();
}

void TForm1::AdultSettingChanged(const QString &key)
{
    settings::TSettings &chosen = settings::Program();
    if (settings::LevelSet.Is(key)) {
        m_game.Levels = levels::RangeOf(chosen.Get(settings::LevelSet));
    } else if (settings::FullScreen.Is(key) || settings::Kiosk.Is(key)) {
        SetFullScreen(chosen.Get(settings::FullScreen) || chosen.Get(settings::Kiosk));
        ShowLeaveControl();
    }
}

// The question, and the corner for the right answer. The game waits
// meanwhile: a feedback pause stops where it was, the help for a stuck
// child is silent, and the modal windows keep every input off the board.
void TForm1::OpenCorner()
{
    if (m_cornerOpen || QApplication::activeModalWidget())
        return;
    m_cornerOpen = true;
    const int pauseLeft =
        FeedbackTimer && FeedbackTimer->isActive() ? FeedbackTimer->remainingTime() : -1;
    if (pauseLeft >= 0)
        FeedbackTimer->stop();
    StuckHelp->PhaseChanged(TGamePhase::Feedback);
    const auto resume = qScopeGuard([this, pauseLeft] {
        m_cornerOpen = false;
        if (pauseLeft >= 0)
            FeedbackTimer->start(pauseLeft);
        StuckHelp->PhaseChanged(m_game.Phase());
    });

    platform::UseRussianQtTexts(); // the corner's standard buttons and file dialog
    const std::unique_ptr<TAdultQuestion> question = TAdultQuestion::Drawn(nullptr);
    keepAbove(question.get(), this);
    if (question->exec() != QDialog::Accepted)
        return;

    TCornerForm corner(settings::Program());
    bool quit = false;
    connect(&corner, &TCornerForm::QuitAsked, &corner, [&] {
        quit = true;
        corner.reject();
    });
    // "Успехи": the record's page, its modules loaded when it is first shown.
    corner.SetProgressPage([](QWidget *room) -> QWidget * {
        TProgressPageModule *pages = progress::ProgressPage();
        TRecordModule *record = progress::Record();
        if (!pages || !record)
            return new QLabel(words::ProgressUnavailable.Text(), room);
        return pages->NewPage(record, room);
    });
    if (m_makeCornerPages)
        m_makeCornerPages(corner);
    keepAbove(&corner, this);
    corner.exec();
    if (quit) {
        QCoreApplication::exit(0);
        return;
    }
    // A level of a set no longer played gives way to the set's first.
    if (m_game.Phase() == TGamePhase::Playing && !m_game.Levels.Holds(m_game.LevelNum)) {
        StartLevel(m_game.Levels.First);
        SayTask();
        RingAfterDrop();
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (KioskOn()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
