// The program's own icon, kept in the program, for the windows it shows.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>

class QWidget;

// The sizes the icon comes in, 16 to 256 pixels square.
QList<QSize> ProgramIconSizes();

// The icon; each size is decoded when it is asked for and not kept.
QIcon ProgramIcon();

// Makes the icon every window's icon once `window` has painted its first
// frame: the window system gets all sizes at once, and decoding them does not
// hold up that frame. Windows shown later get it as they are created.
void UseProgramIconAfterFirstPaint(QWidget *window);
