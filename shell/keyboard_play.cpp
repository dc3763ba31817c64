// Playing the board with the keyboard: the picture ring, picking a picture
// up, the cell cursor and putting the picture down as a drop of the mouse.
#include "umain.h"
#include "switchplay.h"

#include "accessibility.h"
#include "runtime.h"
#include "sound.h"
#include "tfadedcopy.h"
#include "tmarkframe.h"

#include <QKeyEvent>
#include <QPointingDevice>
#include <QWindow>

// Keys and presses are watched on the way into the window, before any
// control sees them: Tab never moves Qt's focus, and a press anywhere in the
// window ends what the keyboard does. Input that the feedback pause holds
// back reaches this point only after the next deal.
void TForm1::WatchKeyboard()
{
    if (QWindow *window = platform::InputWindow(this))
        window->installEventFilter(this);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != platform::InputWindow(this))
        return QWidget::eventFilter(watched, event);
    StuckHelp->Input(event);
    // While the switches play, their keys and every mouse press are theirs.
    if (SwitchPlay->Filter(event))
        return true;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *press = static_cast<const QKeyEvent *>(event);
        const keys::TKey key = keys::KeyOf(press->key(), press->modifiers(), press->isAutoRepeat());
        if (key == keys::TKey::None)
            return false;
        platform::RunHandler([this, key] { FormKeyDown(this, key); });
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin: {
        // A finger's press comes as a touch, or as a mouse press made of it.
        const auto *pointer = static_cast<const QPointerEvent *>(event);
        m_pressByTouch = event->type() == QEvent::TouchBegin
            || (pointer->pointingDevice()
                && pointer->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen);
        platform::RunHandler([this] { KeysMouseDown(); });
        return false;
    }
    default:
        return false;
    }
}

void TForm1::FormKeyDown(QObject *, keys::TKey Key)
{
    // While the mouse drags a picture the keys wait their turn.
    if (MPressed)
        return;
    switch (keys::KeyDown(m_game.KeyState, Key, PicturesInRow(), Layout(), m_game.Grids)) {
    case keys::TKeyAction::PickUp:
        PickUpPicture(RingedPicture());
        platform::PlaySound(platform::TSound::tick);
        break;
    case keys::TKeyAction::PutDown:
        PutDownPicture();
        break;
    case keys::TKeyAction::PutBack:
        PutBackPicture();
        break;
    case keys::TKeyAction::None:
        break;
    }
    ShowKeyMarks();
    if (m_game.Phase() == TGamePhase::Playing)
        SayRingedName();
}

// The positions in GameObjects of the pictures that lie in no cell, in the
// order of the item row.
TIndexes TForm1::PicturesInRow() const
{
    return m_game.InRow();
}

TImage *TForm1::RingedPicture() const
{
    const std::int32_t ring = m_game.KeyState.Ring;
    if (ring < 0 || ring >= static_cast<std::int32_t>(m_pictures.size()))
        return nullptr;
    return m_pictures[static_cast<size_t>(ring)];
}

// The drop of the mouse, with the picture's centre in the cursor's cell.
// The board is painted without the marks (and the held picture's copy)
// while the picture is placed; then the ring returns to the leftmost
// picture of the row, or, when the drop filled the board, to that of the
// next deal.
void TForm1::PutDownPicture()
{
    HideKeyMarks();
    m_dropInput = QStringLiteral("keys");
    DropPicture(RingedPicture(), m_game.KeyState.Cursor);
    if (m_game.Phase() == TGamePhase::Playing)
        RingAfterDrop();
}

// After a drop, or the deal that follows a full board: where the keys were
// last used, the ring goes to the leftmost picture of the row.
void TForm1::RingAfterDrop()
{
    if (!m_game.KeyState.KeyWasLast)
        return;
    keys::RingToFirst(m_game.KeyState, PicturesInRow());
    ShowKeyMarks();
}

// Esc: the held picture goes back to its place in the row, as a refused
// drop does, and slides back audibly; the ring stays round it.
void TForm1::PutBackPicture()
{
    if (TImage *held = RingedPicture())
        held->SetPosition(ImgOldX, ImgOldY);
    platform::PlaySound(platform::TSound::slideback);
}

// A press of the mouse ends the keyboard's turn: a picture held by key goes
// back first, then the ring and the cursor go.
void TForm1::KeysMouseDown()
{
    if (m_game.KeyState.Holding) {
        if (TImage *held = RingedPicture())
            held->SetPosition(ImgOldX, ImgOldY);
    }
    keys::Reset(m_game.KeyState);
    HideKeyMarks();
}

// A deal lets go of a held picture and hides the marks, as it ends a drag.
void TForm1::EndKeyHold()
{
    keys::EndHold(m_game.KeyState);
    HideKeyMarks();
}

// Brings the marks and the keyboard focus to where the key state says: the ring
// round the ringed picture, which takes the focus under its spoken name; or,
// while holding, the held ring, the held picture's faded copy where a
// put-down would centre it, and the cell cursor, which takes the focus under
// the cell's spoken name. The copy lies beneath every picture: over a taken
// cell the picture there hides it, as that cell takes no other.
void TForm1::ShowKeyMarks()
{
    TImage *ringed = m_game.KeyState.Shown ? RingedPicture() : nullptr;
    if (!ringed) {
        HideKeyMarks();
        return;
    }
    if (!PictureRing) {
        PictureRing = new TMarkFrame(this);
        PictureRing->setObjectName(QStringLiteral("PictureRing"));
        CellCursor = new TMarkFrame(this);
        CellCursor->setObjectName(QStringLiteral("CellCursor"));
        CellCursor->setFocusPolicy(Qt::TabFocus);
        platform::SetAccessible(CellCursor, QAccessible::Cell);
        HeldCopy = new TFadedCopy(this);
        HeldCopy->setObjectName(QStringLiteral("HeldCopy"));
    }
    const QRect ring = keys::RingRect(ringed->BoundsRect());
    if (m_game.KeyState.Holding) {
        PictureRing->SetFrame(ring, keys::HeldThickness, keys::HeldColour);
        const QSize size = ringed->BoundsRect().size();
        HeldCopy->ShowCopy(ringed, board::CentredPosition(Layout(), m_game.KeyState.Cursor, size),
                           keys::HeldCopyOpacity);
        CellCursor->SetFrame(keys::CursorRect(Layout(), m_game.KeyState.Cursor),
                             keys::CursorThickness, keys::RingColour);
        CellCursor->setAccessibleName(keys::CellSpokenName(m_game.KeyState.Cursor));
        CellCursor->setVisible(true);
        CellCursor->setFocus(Qt::OtherFocusReason);
    } else {
        PictureRing->SetFrame(ring, keys::RingThickness, keys::RingColour);
        ringed->setFocusPolicy(Qt::TabFocus);
        ringed->setFocus(Qt::TabFocusReason);
        CellCursor->setVisible(false);
        HeldCopy->hide();
    }
    PictureRing->setVisible(true);
}

// Hides the marks; the focus, if a mark had it, goes back to the window
// first, so that hiding does not hand it on to some other control.
void TForm1::HideKeyMarks()
{
    if (!PictureRing)
        return;
    m_ringSaid = 0;
    QWidget *focus = focusWidget();
    if (focus == CellCursor || qobject_cast<TImage *>(focus))
        setFocus(Qt::OtherFocusReason);
    CellCursor->setVisible(false);
    HeldCopy->hide();
    PictureRing->setVisible(false);
}
