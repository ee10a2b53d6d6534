#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace truba::widgets {

// Top-left corner of a window of `size` centred in `area`; a window larger
// than the area keeps its top and left edges inside it.
QPoint CentredPlace(const QRect &area, const QSize &size);

// Where a window was put: its frame's top-left, for the frame it was thought
// to have (none when the window manager had not told it yet).
struct Placement {
    QPoint frame;
    QMargins assumed;
};

// Where the frame of a window placed as `placed` goes once the window manager
// tells its real frame `learned`: centred in `area` again. Nothing when the
// frame is the one assumed, or when the window is shown (its client area's
// top-left at `client`) but no longer where it was put: the user moved it.
std::optional<QPoint> PlaceAgain(const QRect &area, const QSize &size, const Placement &placed, const QMargins &learned,
    const std::optional<QPoint> &client);

// Places a window that is not yet shown so that its outer frame is centred on
// its screen. The frame is the one the window manager will draw, asked for
// before the window is mapped; without a window manager there is none. On
// X11 a manager too busy to answer in time is heard later: the window is then
// placed again, once, as soon as its frame is known.
void CentreOnScreen(QWidget *window);

// The frame an X11 window manager will put around `window` (created on demand);
// empty where there is no window manager or it cannot tell in a moment.
QMargins ExpectedFrame(QWidget *window);

}  // namespace truba::widgets
