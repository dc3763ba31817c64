// Help for a child who is stuck: after a deal, when nothing at all comes in
// for a while, the task is said again; after as long again, and once more
// after each further pause, a faded copy of a picture of the row glides into
// a cell it may go to and fades. Any input ends it at once and starts the
// count again; the board is never touched. The pause and the hand are the
// player's settings (settings::HelpDelay, settings::HelpHand), followed as
// soon as they change.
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

// The pause of no input before each step of the help without a setting.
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

    // Test seams: how many ms the help counts as a second of its pauses,
    // and the glide's length.
    static inline int Second = 1000;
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
    void settingChanged(const QString &key);

    TForm1 &m_form;
    QTimer *m_timer = nullptr;
    QVariantAnimation *m_glide = nullptr;
    TFadedCopy *m_copy = nullptr;
    QPoint m_from;
    QPoint m_to;
    bool m_taskSaid = false; // in this stretch of no input
    int m_hints = 0;         // in this deal
};

// The pause of no input before each step of the help, in ms, as the
// settings have it; 0 when the help is off.
int StuckHelpDelay();
// Whether the help shows moves with its hand.
bool StuckHelpHand();
