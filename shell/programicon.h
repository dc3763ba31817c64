// The program's own icon, for the windows it shows.
#pragma once

#include <QIcon>

class QWidget;

// The icon: the installed icon theme's "trimbola" where the program is
// installed, else the PNGs kept in the program, 16 to 256 pixels square.
QIcon ProgramIcon();

// Gives `window` the icon when it is first shown, before it is mapped: the
// one `from` already carries, else the icon made anew. Qt gives it again to
// every native window made for it later.
void UseProgramIconWhenShown(QWidget *window, const QWidget *from = nullptr);
