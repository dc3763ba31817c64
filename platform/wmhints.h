// What the window manager is told about a fixed-size window.
#pragma once

#include <QStringList>

class QWidget;

namespace platform {

// Takes "resize" out of the functions (and the resize handles out of the
// decorations) that the window's Motif hints offer, so that no window
// manager lists a Resize entry for a window whose size is fixed. Qt offers
// resizing for every framed window. X11 only; elsewhere nothing is done.
void DropResizeFunction(QWidget *window);

// Gives a created window the icon in the given PNG files (32-bit RGBA, one
// size each) as its _NET_WM_ICON, decoding each file straight into the
// property's data: no copy of the pictures is kept or converted. Returns
// false, doing nothing, where the window system is not X11.
bool WriteNetWmIcon(QWidget *window, const QStringList &pngFiles);

} // namespace platform
