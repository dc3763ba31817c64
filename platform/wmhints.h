// What the window manager is told about a fixed-size window.
#pragma once

class QWidget;

namespace platform {

// Takes "resize" out of the functions (and the resize handles out of the
// decorations) that the window's Motif hints offer, so that no window
// manager lists a Resize entry for a window whose size is fixed. Qt offers
// resizing for every framed window. X11 only; elsewhere nothing is done.
void DropResizeFunction(QWidget *window);

} // namespace platform
