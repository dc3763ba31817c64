// Help for a child who is stuck: after a deal, when nothing at all comes in
// for a while, the task is said again; after as long again, and once more
// after each further pause, a faded copy of a picture of the row glides into
// a cell it may go to and fades. Any input ends it at once and starts the
// count again; the board is never touched.
#pragma once

#include <QObject>
#include <QPoint>

#include <cstdint>

class QEvent;
class QTimer;
class QVariantAnimation;
class TForm1;
class TFadedCopy;
enum class TGamePhase;

// The pause of no input before each step of the help. Off (0), 10, 15 or
// 30 s are the choices; for now it is always 15 s.
inline constexpr int StuckHelpDelayMs = 15000;
// How long the copy glides and fades.
inline constexpr int HintGlideMs = 2000;
// The most moves shown in one deal.
inline constexpr int HintsPerDeal = 3;

class TStuckHelp : public QObject
{
    Q_OBJECT

public:
    explicit TStuckHelp(TForm1 &form);

    // Test seams: the pause before each step and the glide's length.
    static inline int Delay = StuckHelpDelayMs;
    static inline int Glide = HintGlideMs;

    // Input reached the window: the help ends and the count starts again.
    void Input(const QEvent *event);
    // A new deal: its moves are counted afresh.
    void NewDeal();
    // Nothing of the help while a feedback shows.
    void PhaseChanged(TGamePhase phase);

    // How many moves this deal has shown; the copy that shows them.
    int HintsShown() const { return m_hints; }
    TFadedCopy *Copy() const { return m_copy; }

private:
    void restart();
    void stop();
    void step();
    void showHint();
    void glideTo(double t);

    TForm1 &m_form;
    QTimer *m_timer = nullptr;
    QVariantAnimation *m_glide = nullptr;
    TFadedCopy *m_copy = nullptr;
    QPoint m_from;
    QPoint m_to;
    bool m_taskSaid = false; // in this stretch of no input
    int m_hints = 0;         // in this deal
};

// The pause of no input before each step of the help, in ms; 0 turns the
// help off.
int StuckHelpDelay();
