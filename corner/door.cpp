#include "door.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace {
constexpr Qt::KeyboardModifiers DoorModifiers = Qt::ControlModifier | Qt::ShiftModifier;
// How long after F12's release a press of it is the key's repeat.
constexpr int LetGoMs = 100;
} // namespace

TAdultDoor::TAdultDoor(OnButton onButton, std::function<bool()> opensFrom, QObject *parent)
    : QObject(parent)
    , m_onButton(std::move(onButton))
    , m_opensFrom(std::move(opensFrom))
{
    m_hold.setSingleShot(true);
    m_hold.setInterval(DoorHoldMs);
    m_letGo.setSingleShot(true);
    m_letGo.setInterval(LetGoMs);
    connect(&m_letGo, &QTimer::timeout, this, [this] {
        m_keysHeld = false;
        m_hold.stop();
    });
    connect(&m_hold, &QTimer::timeout, this, [this] {
        m_longPress = true;
        m_keysHeld = false;
        m_letGo.stop();
        if (!m_opensFrom || m_opensFrom())
            emit Opened();
    });
    // The program's filter sees the button's presses and every key.
    qApp->installEventFilter(this);
}

void TAdultDoor::startHold()
{
    m_longPress = false;
    m_pressedFor.start();
    m_hold.start();
}

void TAdultDoor::endHold()
{
    if (!m_pressedFor.isValid())
        return;
    m_hold.stop();
    m_longPress = m_pressedFor.isValid() && m_pressedFor.elapsed() >= DoorClickMs;
    m_pressedFor.invalidate();
}

bool TAdultDoor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // A window's mouse events, before its widgets or anything watching the
    // window: a finger's press comes as one too.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched->isWindowType() && mouse->button() == Qt::LeftButton
            && m_onButton(static_cast<QWindow *>(watched), mouse->position()))
            startHold();
        break;
    }
    case QEvent::MouseButtonRelease:
        if (watched->isWindowType() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            endHold();
        break;
    case QEvent::KeyPress: {
        // Each key event reaches the filter twice, for the window and for
        // the widget with the keyboard; the window's is enough.
        if (!watched->isWindowType())
            break;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat())
            break;
        if (key->key() == Qt::Key_F12 && (key->modifiers() & DoorModifiers) == DoorModifiers) {
            // A repeat of the held key goes on with the hold.
            if (m_letGo.isActive()) {
                m_letGo.stop();
                break;
            }
            m_keysHeld = true;
            startHold();
        } else if (m_keysHeld) {
            m_keysHeld = false;
            m_hold.stop();
        }
        break;
    }
    case QEvent::KeyRelease: {
        if (!watched->isWindowType() || !m_keysHeld)
            break;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat())
            break;
        if (key->key() == Qt::Key_F12) {
            // A held key repeats as a release and a press of the same
            // moment, which Qt does not always tell from a new press: the
            // hold ends only if no press follows at once.
            m_letGo.start();
        } else if (key->key() == Qt::Key_Control || key->key() == Qt::Key_Shift) {
            m_keysHeld = false;
            m_hold.stop();
        }
        break;
    }
    case QEvent::WindowDeactivate:
        // The keys' release goes elsewhere now.
        if (m_keysHeld) {
            m_keysHeld = false;
            m_hold.stop();
            m_letGo.stop();
        }
        break;
    default:
        break;
    }
    return false;
}
