// Where a window of a fixed design position goes on the screen at hand.
#pragma once

#include <QPoint>
#include <QRect>

namespace platform {

// The designed position stands when the window fits there; otherwise the
// window is moved the least needed to lie on the available area, and where
// it is larger than that area its top-left corner stays visible.
QPoint PlaceOnScreen(const QRect &window, const QRect &available);

} // namespace platform
