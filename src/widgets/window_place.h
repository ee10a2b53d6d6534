#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace truba::widgets {

// Top-left corner of a window of `size` centred in `area`; a window larger
// than the area keeps its top and left edges inside it.
QPoint CentredPlace(const QRect &area, const QSize &size);

// Places a window that is not yet shown so that its outer frame is centred on
// its screen. The frame is the one the window manager will draw, asked for
// before the window is mapped; without a window manager there is none.
void CentreOnScreen(QWidget *window);

// The frame an X11 window manager will put around `window` (created on demand);
// empty where there is no window manager or it cannot tell in advance.
QMargins ExpectedFrame(QWidget *window);

}  // namespace truba::widgets
