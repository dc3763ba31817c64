// What the window manager is told about a fixed-size window.
#pragma once

#include <QByteArrayView>
#include <QList>

class QWidget;

namespace platform {

// Takes "resize" out of the functions (and the resize handles out of the
// decorations) that the window's Motif hints offer, so that no window
// manager lists a Resize entry for a window whose size is fixed. Qt offers
// resizing for every framed window. X11 only; elsewhere nothing is done.
void DropResizeFunction(QWidget *window);

// Gives a created window the icon in the given packed blocks as its
// _NET_WM_ICON. Each block is one size's part of the property, packed as
// qCompress() packs: its length (4 bytes, big-endian), then the zlib stream
// of the part as it is sent: width, height and width * height ARGB pixels,
// 32-bit numbers in this machine's byte order. The blocks are unpacked piece
// by piece into the property, so that no whole block is ever held and no
// picture is decoded. A block whose width and height do not agree with its
// length, or that cannot be unpacked from its start, is left out. Returns
// false where the window system is not X11, where no block went in, or where
// a block turned out broken part of the way through: then the window has no
// _NET_WM_ICON at all.
bool WriteNetWmIcon(QWidget *window, const QList<QByteArrayView> &packedBlocks);

} // namespace platform
