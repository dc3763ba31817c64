// Ctrl+M and the speaker button mute and unmute the game's sounds and voice:
// they switch the player's setting (settings::Muted), which the sound
// follows.
#pragma once

#include <QAbstractButton>

class QWidget;

// A small speaker in the window's top-left corner, with sound waves while
// the game is heard and a cross while it is muted; a click switches.
class TSpeakerButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TSpeakerButton(QWidget *parent);

    // Shows the state of the mute switch; done whenever it changes.
    void ShowState();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A new language: the tip and the name in it.
    void changeEvent(QEvent *event) override;
};

// Mutes or unmutes: the choice is kept for the next run, the speakers show
// it and muting silences whatever plays.
void ToggleMute();

// Gives the window the shortcut. It works in every window of the game,
// whatever the keyboard handlers of the window do with other keys.
void AddMuteShortcut(QWidget *window);

// Puts the speaker button into the window's top-left corner, where no
// title, grid, picture or feedback of any level comes.
TSpeakerButton *AddSpeakerButton(QWidget *window);
