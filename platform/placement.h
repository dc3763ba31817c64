// Where a window of a fixed design position goes on the screen at hand.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// `window` is the designed outer top-left corner with the client size;
// `frame` the window frame around the client area (title bar and borders).
// The designed position stands when the framed window fits there; otherwise
// the window is moved the least needed to lie on the available area, and
// where it is larger than that area its top-left corner stays visible.
// Returns the outer top-left corner.
QPoint PlaceOnScreen(const QRect &window, const QRect &available, const QMargins &frame = {});

// The one scale at which a window of client size `client`, with `frame`
// round it, lies wholly on `available`: 1 where it fits as it is, less where
// the screen is too small (never less than 0.25).
double FitScale(QSize client, const QRect &available, const QMargins &frame = {});

// What a window manager's frame is taken to be before the window is first
// mapped: a title bar and no borders, as on the common desktops.
inline constexpr QMargins EstimatedFrame{0, 37, 0, 0};

// Places a top-level window at its designed outer corner, kept on its
// screen's available area with the estimated frame; once the window manager
// has framed it, places it again with the real frame where that differs,
// then leaves it to the user.
void KeepOnScreen(QWidget *window, QPoint designed);

} // namespace platform
