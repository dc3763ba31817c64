// The way into the grown-ups' corner: the "?" held for three seconds (by
// mouse or touch), or Ctrl+Shift+F12 held as long. A click on the "?",
// released within a second, still opens the About window; a press released
// between one and three seconds opens nothing.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QTimer>

#include <functional>

class QWindow;

inline constexpr int DoorHoldMs = 3000;  // the hold that opens the question
inline constexpr int DoorClickMs = 1000; // a press released before this is a click

class TAdultDoor : public QObject
{
    Q_OBJECT

public:
    // Tells whether a press at a point of a window (in the window's own
    // coordinates) lies on the "?".
    using OnButton = std::function<bool(const QWindow *window, QPointF point)>;
    // Watches the presses that reach the program's windows, before any
    // part of the program takes them, and the keyboard of the whole
    // program; `opensFrom` tells whether a hold may open the question now
    // (the game plays and no other window waits for an answer).
    TAdultDoor(OnButton onButton, std::function<bool()> opensFrom, QObject *parent);

    // Whether the click the button reports now counts as a click: it was
    // not pressed for a second or longer (an accessibility action or a key
    // press has no press to time, and counts).
    bool TakesClick() const { return !m_longPress; }

signals:
    // A hold has lasted three seconds.
    void Opened();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startHold();
    void endHold();

    OnButton m_onButton;
    std::function<bool()> m_opensFrom;
    QTimer m_hold;
    QTimer m_letGo; // F12 let go, unless it repeats
    QElapsedTimer m_pressedFor;
    bool m_longPress = false;
    bool m_keysHeld = false;
};
