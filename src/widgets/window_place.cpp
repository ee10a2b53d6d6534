#include "widgets/window_place.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#ifdef TRUBA_HAS_XCB
#include "widgets/x11_frame.h"
#endif

namespace truba::widgets {

QPoint CentredPlace(const QRect &area, const QSize &size)
{
    return {std::max(area.left(), area.left() + (area.width() - size.width()) / 2),
        std::max(area.top(), area.top() + (area.height() - size.height()) / 2)};
}

std::optional<QPoint> PlaceAgain(const QRect &area, const QSize &size, const Placement &placed, const QMargins &learned,
    const std::optional<QPoint> &client)
{
    if (learned == placed.assumed)
        return std::nullopt;
    if (client && *client != placed.frame + QPoint(placed.assumed.left(), placed.assumed.top()))
        return std::nullopt;
    return CentredPlace(area, size.grownBy(learned));
}

void CentreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    window->winId();  // creates the native window
    QWindow *native = window->windowHandle();
    const QMargins known = native ? native->frameMargins() : QMargins();
    if (!known.isNull() || !native) {
        // The platform knows the frame of a window it has created (Windows): place the client area.
        const QSize outer = window->size().grownBy(known);
        const QPoint place = CentredPlace(screen->availableGeometry(), outer);
        window->setGeometry(QRect(place + QPoint(known.left(), known.top()), window->size()));
        return;
    }
    // An X11 window manager has to be asked. The client area goes inside the
    // frame's place: Qt asks for static gravity, which keeps it where it is put.
    const QMargins frame = ExpectedFrame(window);
    const QPoint place = CentredPlace(screen->availableGeometry(), window->size().grownBy(frame));
    window->setGeometry(QRect(place + QPoint(frame.left(), frame.top()), window->size()));
#ifdef TRUBA_HAS_XCB
    FrameWatch::Start(window, {place, frame});
#endif
}

#ifndef TRUBA_HAS_XCB

QMargins ExpectedFrame(QWidget *)
{
    return {};
}

#endif

}  // namespace truba::widgets
