// Playing with one or two switches on the main window: the switches' keys
// and mouse buttons caught on their way into the window, the highlight
// shown with the keyboard's marks (and a ring round a whole grid), the
// names said and given to screen readers, and the takes made as the
// keyboard makes them. The rules are scan::TScanner's (game/scan.h); the
// choices are the settings' Switches/..., followed as they change. With
// scanning off, nothing here touches the window.
#pragma once

#include "scan.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QEvent;
class QTimer;
class TForm1;
class TMarkFrame;
enum class TGamePhase;

class TSwitchPlay : public QObject
{
    Q_OBJECT

public:
    explicit TSwitchPlay(TForm1 &form);

    // Test seam: the clock of the scan, in ms.
    static inline std::function<std::int64_t()> Clock;

    // Input on its way into the window: true when it is a switch's (or the
    // keyboard's, or the mouse's, while scanning) and goes no further.
    bool Filter(QEvent *event);
    // A level has been dealt.
    void NewDeal();
    // The scan rests during a feedback and starts again after it.
    void PhaseChanged(TGamePhase phase);

    bool On() const { return m_scanner.Mode() != scan::TMode::Off; }
    const scan::TScanner &Scanner() const { return m_scanner; }
    const scan::TTargets &Targets() const { return m_targets; }
    // The highlighted target, or null when none is.
    const scan::TTarget *Highlighted() const;
    std::int32_t Held() const { return m_held; }
    TMarkFrame *GridRing() const { return m_gridRing; }
    // The timer's work: the steps due by now.
    void Tick();

private:
    void readSettings();
    void start(bool afterTake);
    void stop();
    void press(scan::TSwitch which);
    void take(const scan::TTarget &target);
    void show();
    void schedule();
    std::int64_t now() const;

    TForm1 &m_form;
    scan::TScanner m_scanner;
    scan::TTargets m_targets;
    bool m_chooseCell = false;
    std::int32_t m_held = -1;   // the picture taken, in the dealt list
    bool m_afterHold = false;   // presses held back during a feedback come yet
    QTimer *m_timer = nullptr;
    TMarkFrame *m_gridRing = nullptr; // round a grid, or round the way back
};
