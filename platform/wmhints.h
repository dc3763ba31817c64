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

// Gives a created window the icon in the given resource files as its
// _NET_WM_ICON. Each file is one size's block of the property as it is sent:
// width, height and width * height ARGB pixels, 32-bit numbers in this
// machine's byte order (made from the PNGs at build time; nothing is decoded
// here). A file that is missing or not such a block is left out. Returns
// false, doing nothing, where the window system is not X11.
bool WriteNetWmIcon(QWidget *window, const QStringList &blockFiles);

} // namespace platform
