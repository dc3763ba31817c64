// F11: the board full screen and back. The game goes on computing in its
// 999 x 742 window; a view scales what the window shows onto the screen.
#include "fullscreen.h"
#include "umain.h"

#include "placement.h"
#include "programicon.h"
#include "runtime.h"
#include "settings.h"
#include "words.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QPainter>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <cmath>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>

#include <windows.h>
#endif

FrameFitWatch::FrameFitWatch(TForm1 *form)
    : QObject(form)
    , m_form(form)
{
}

bool FrameFitWatch::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<QWindow *>(watched);
    if (window && (event->type() == QEvent::Move || event->type() == QEvent::Expose)) {
        const QMargins frame = window->frameMargins();
        if (!frame.isNull()) {
            window->removeEventFilter(this);
            deleteLater();
            m_form->FitFramedWindow(frame);
        }
    }
    return false;
}

TBoardView::TBoardView(const QColor &ground)
{
    setScene(&m_scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(ground);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                   | QPainter::SmoothPixmapTransform);
    setWindowFlag(Qt::BypassGraphicsProxyWidget);
}

namespace {
constexpr int LeaveSide = 40;   // the leave control's side, in pixels
constexpr int LeaveMargin = 8;  // from the screen's corner
constexpr QColor LeaveGround{255, 255, 255, 200};
constexpr QColor LeaveInk{60, 60, 60};

// Four corners pointing inwards: the board made small again.
class TLeaveControl : public QAbstractButton
{
public:
    explicit TLeaveControl(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("LeaveFullScreen"));
        setFixedSize(LeaveSide, LeaveSide);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setToolTip(words::LeaveFullScreen.Text());
        setAccessibleName(words::LeaveFullScreen.Text());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(LeaveGround);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        QPen pen(LeaveInk, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        const qreal a = LeaveSide * 0.22; // from the edge to the corner's point
        const qreal b = LeaveSide * 0.42; // the corner's point
        const qreal l = LeaveSide * 0.16; // the corner's arms
        const qreal w = LeaveSide;
        for (const QPointF corner : {QPointF(b, b), QPointF(w - b, b), QPointF(b, w - b),
                                     QPointF(w - b, w - b)}) {
            const qreal dx = corner.x() < w / 2 ? -l : l;
            const qreal dy = corner.y() < w / 2 ? -l : l;
            painter.drawPolyline(QPolygonF{corner + QPointF(dx, 0), corner, corner + QPointF(0, dy)});
            painter.drawLine(corner, corner + QPointF(dx, dy) * ((b - a) / l));
        }
    }
};
} // namespace

void TBoardView::ShowLeaveControl(bool shown)
{
    if (!m_leave && !shown)
        return;
    if (!m_leave) {
        auto *leave = new TLeaveControl(this);
        connect(leave, &QAbstractButton::clicked, this, &TBoardView::LeaveAsked);
        m_leave = leave;
    }
    placeLeaveControl();
    m_leave->setVisible(shown);
    m_leave->raise();
}

// In the screen's bottom-right corner, over the status line's empty end.
void TBoardView::placeLeaveControl()
{
    if (m_leave)
        m_leave->move(width() - LeaveSide - LeaveMargin, height() - LeaveSide - LeaveMargin);
}

void TBoardView::closeEvent(QCloseEvent *event)
{
    if (settings::Program().Get(settings::Kiosk)) {
        event->ignore();
        return;
    }
    QGraphicsView::closeEvent(event);
}

TBoardView::~TBoardView()
{
    Release();
}

void TBoardView::Embed(QWidget *board)
{
    Release();
    setWindowTitle(board->windowTitle());
    m_boardQuitsOnClose = board->testAttribute(Qt::WA_QuitOnClose);
    m_proxy = m_scene.addWidget(board);
    // The window's place on the desktop has no meaning here; wherever the
    // view keeps it, the view shows the window itself.
    connect(m_proxy, &QGraphicsWidget::geometryChanged, this, &TBoardView::fit);
    fit();
}

void TBoardView::Release()
{
    if (!m_proxy)
        return;
    QGraphicsProxyWidget *proxy = m_proxy;
    m_proxy = nullptr;
    QWidget *board = proxy->widget();
    proxy->setWidget(nullptr); // the window is its own again
    // Embedded, the window stopped ending the program when closed.
    if (board)
        board->setAttribute(Qt::WA_QuitOnClose, m_boardQuitsOnClose);
    delete proxy;
}

QWidget *TBoardView::Board() const
{
    return m_proxy ? m_proxy->widget() : nullptr;
}

void TBoardView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fit();
    placeLeaveControl();
}

// As large as fits, the proportions kept, centred to a whole pixel. The
// offset is the transform's own: the scene shown is exactly the screen's
// room, so the view neither scrolls nor aligns it (either would round the
// board's place to a pixel of its own).
void TBoardView::fit()
{
    if (!m_proxy)
        return;
    const QRectF board = m_proxy->geometry(); // the window itself, without a frame
    const QSize room = viewport()->size();
    if (board.isEmpty() || room.isEmpty())
        return;
    const qreal scale = std::min(room.width() / board.width(), room.height() / board.height());
    const qreal dx = std::round((room.width() - board.width() * scale) / 2) - board.left() * scale;
    const qreal dy = std::round((room.height() - board.height() * scale) / 2) - board.top() * scale;
    const QTransform place(scale, 0, 0, scale, dx, dy);
    setTransform(place);
    m_scene.setSceneRect(place.inverted().mapRect(QRectF(QPointF(0, 0), QSizeF(room))));
}

namespace {
// A held key repeats as a release and a press of the same moment. Qt tells
// such a press from a new one only when it finds both waiting together, and
// F11 keeps the program busy moving the keyboard between the window and the
// full-screen view. An F11 that comes at the moment of the key's last
// release is held off the shortcut.
class TFullScreenKeyRepeat : public QObject
#ifdef Q_OS_WIN
    , public QAbstractNativeEventFilter
#endif
{
public:
    using QObject::QObject;

#ifdef Q_OS_WIN
    // Windows repeats a held key as key-down messages that say the key was
    // already down. Qt tells them from new presses only while it remembers
    // the key as pressed, and forgets that whenever no window of the
    // program is active for a moment, as when F11 moves the keyboard to the
    // full-screen view: the message's own word is taken instead.
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const MSG *msg = static_cast<const MSG *>(message);
        if (type == "windows_generic_MSG" && msg->wParam == VK_F11
            && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN))
            m_repeated = (msg->lParam & (LPARAM(1) << 30)) != 0;
        return false;
    }
#endif

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyRelease && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (key->key() != Qt::Key_F11 || !watched->isWindowType())
            return false;
        if (event->type() == QEvent::KeyRelease) {
            m_releasedAt = key->timestamp();
            return false;
        }
#ifdef Q_OS_WIN
        if (m_repeated) {
            event->accept();
            return true;
        }
#endif
        // Keys sent by another program may carry no moment (0) at all.
        if (m_releasedAt != 0 && key->timestamp() == m_releasedAt) {
            event->accept(); // taken as a key of its own, not the shortcut's
            return true;
        }
        return false;
    }

private:
    quint64 m_releasedAt = 0;
#ifdef Q_OS_WIN
    bool m_repeated = false;
#endif
};
} // namespace

void AddFullScreenKey(TForm1 *form)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F11), form);
    shortcut->setContext(Qt::ApplicationShortcut);
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, form, &TForm1::ToggleFullScreen);
    auto *repeat = new TFullScreenKeyRepeat(shortcut);
    qApp->installEventFilter(repeat);
#ifdef Q_OS_WIN
    qApp->installNativeEventFilter(repeat);
#endif
}

bool FullScreenChosen()
{
    return settings::Program().Get(settings::FullScreen);
}

void KeepFullScreenChoice(bool on)
{
    settings::Program().Set(settings::FullScreen, on);
}

void TForm1::ShowAsChosen()
{
    if (FullScreenChosen() || KioskOn())
        SetFullScreen(true);
    else
        ShowWindowed();
}

// The designed window; on a screen too small for it, the same window drawn
// smaller by one scale, just enough for it and its frame to lie on the
// screen's available area. Where the window alone fits, the window manager's
// frame decides, once it is known.
void TForm1::ShowWindowed()
{
    const QScreen *screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (platform::FitScale(size(), available) < 1.0) {
        showFittedWindow(platform::FitScale(size(), available, platform::EstimatedFrame));
        return;
    }
    m_fitted = false;
    show();
    if (windowHandle())
        windowHandle()->installEventFilter(new FrameFitWatch(this));
}

// The frame is known: where the framed window does not lie on the screen,
// it is drawn smaller.
void TForm1::FitFramedWindow(const QMargins &frame)
{
    if (m_fitted || FullScreen() || !screen())
        return;
    const double scale = platform::FitScale(size(), screen()->availableGeometry(), frame);
    if (scale < 1.0) {
        hide();
        showFittedWindow(scale);
    }
}

void TForm1::showFittedWindow(double scale)
{
    const Qt::WindowFlags flags = windowFlags();
    ensureBoardView();
    m_boardView->Embed(this);
    show(); // inside the view
    m_boardView->setWindowFlags(flags);
    showFitted(scale, screen() ? screen()->availableGeometry().topLeft() : QPoint());
}

// The view as a window of the window's own kind, `scale` times its size.
void TForm1::showFitted(double scale, QPoint place)
{
    m_fitted = true;
    m_boardView->setFixedSize(QSize(int(width() * scale), int(height() * scale)));
    platform::KeepOnScreen(m_boardView, place);
    m_boardView->show();
    m_boardView->activateWindow();
    WatchKeyboard();
}

void TForm1::ensureBoardView()
{
    if (!m_boardView) {
        m_boardView = new TBoardView(palette().color(QPalette::Window));
        UseProgramIconWhenShown(m_boardView, this);
        connect(m_boardView, &TBoardView::LeaveAsked, this,
                [this] { platform::RunHandler([this] { ToggleFullScreen(); }); });
    }
}

// Full screen shows the way back, but a kiosk has none.
void TForm1::ShowLeaveControl()
{
    if (m_boardView)
        m_boardView->ShowLeaveControl(FullScreen() && !KioskOn());
}

bool TForm1::FullScreen() const
{
    return m_boardView && m_boardView->Board() == this && !m_fitted;
}

bool TForm1::Fitted() const
{
    return m_fitted;
}

void TForm1::ToggleFullScreen()
{
    // A kiosk stays full screen.
    if (KioskOn())
        return;
    SetFullScreen(!FullScreen());
}

void TForm1::SetFullScreen(bool on)
{
    if (on == FullScreen())
        return;
    if (on) {
        QScreen *screen = m_fitted ? m_boardView->screen() : this->screen();
        m_windowPlace = m_fitted ? m_boardView->pos() : pos();
        ensureBoardView();
        if (m_fitted) {
            m_fitted = false;
            m_boardView->hide();
            m_boardView->setMinimumSize(0, 0);
            m_boardView->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        } else {
            m_boardView->Embed(this);
            show(); // inside the view
        }
        m_boardView->setGeometry(screen->geometry());
        m_boardView->showFullScreen();
        m_boardView->activateWindow();
        m_boardView->setFocus();
        WatchKeyboard();
        ShowLeaveControl();
    } else {
        m_boardView->ShowLeaveControl(false);
        m_boardView->hide();
        const QScreen *screen = m_boardView->screen();
        const double scale = screen ? platform::FitScale(size(), screen->availableGeometry(),
                                                         platform::EstimatedFrame)
                                    : 1.0;
        if (scale < 1.0) {
            m_boardView->showNormal();
            m_boardView->hide();
            showFitted(scale, m_windowPlace);
            KeepFullScreenChoice(false);
            return;
        }
        m_boardView->Release();
        // Shown on the screen again as a window of its own.
        setAttribute(Qt::WA_DontShowOnScreen, false);
        hide();
        move(m_windowPlace);
        show();
        activateWindow();
    }
    KeepFullScreenChoice(on);
}
