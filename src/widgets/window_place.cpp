#include "widgets/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#ifdef TRUBA_HAS_XCB
#include <QDeadlineTimer>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace truba::widgets {

QPoint CentredPlace(const QRect &area, const QSize &size)
{
    return {std::max(area.left(), area.left() + (area.width() - size.width()) / 2),
        std::max(area.top(), area.top() + (area.height() - size.height()) / 2)};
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
    // An X11 window manager has to be asked, and is then told where the frame
    // goes: openbox, for one, puts the frame where a client area placed with
    // static gravity was asked to be.
    const QMargins frame = ExpectedFrame(window);
    const QPoint place = CentredPlace(screen->availableGeometry(), window->size().grownBy(frame));
    if (frame.isNull())
        window->setGeometry(QRect(place, window->size()));
    else
        native->setFramePosition(place);
}

#ifdef TRUBA_HAS_XCB

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool RootSupports(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t wanted)
{
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

bool ReadFrame(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t extents, QMargins *frame)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return false;
    const auto *value = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    *frame = QMargins(
        static_cast<int>(value[0]), static_cast<int>(value[2]), static_cast<int>(value[1]), static_cast<int>(value[3]));
    return true;
}

}  // namespace

// Qt learns the frame only once the window is mapped; a window centred by its
// client area would sit half a title bar low. Window managers that follow the
// EWMH tell the frame of an unmapped window on request.
QMargins ExpectedFrame(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    xcb_connection_t *connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());  // creates the native window
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || !RootSupports(connection, root, request))
        return {};

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char *>(&message));
    xcb_flush(connection);

    // The answer is a property on the window; a busy window manager gets a moment.
    QMargins frame;
    const QDeadlineTimer deadline(250);
    while (!ReadFrame(connection, id, extents, &frame)) {
        if (deadline.hasExpired())
            return {};
        QThread::msleep(2);
    }
    return frame;
}

#else

QMargins ExpectedFrame(QWidget *)
{
    return {};
}

#endif

}  // namespace truba::widgets
