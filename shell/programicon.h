// The program's own icon, kept in the program, for the windows it shows.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QStringList>

class QWidget;

// The sizes the icon comes in, 16 to 256 pixels square, and their PNGs.
QList<QSize> ProgramIconSizes();
QStringList ProgramIconFiles();

// The icon; each size is decoded when it is asked for and not kept.
QIcon ProgramIcon();

// Gives `window` the icon once it has painted its first frame, so that
// decoding the icon does not hold up that frame.
void UseProgramIconAfterFirstPaint(QWidget *window);

// Gives `window` the icon each time it is about to be mapped anew.
void UseProgramIconWhenShown(QWidget *window);
