// Ctrl+M mutes and unmutes the game's sounds.
#pragma once

class QWidget;

// Gives the window the shortcut. It works in every window of the game,
// whatever the keyboard handlers of the window do with other keys.
void AddMuteShortcut(QWidget *window);
