#include "widgets/x11_frame.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace truba::widgets {

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t *X11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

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

// Where the window's client area stands on the screen now, as the server
// has it; nothing while the window is not shown.
std::optional<QPoint> ClientOnScreen(xcb_connection_t *connection, xcb_window_t window)
{
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr),
        &std::free);
    if (!origin)
        return std::nullopt;
    return QPoint(origin->dst_x, origin->dst_y);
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
// EWMH tell the frame of an unmapped window on request. The wait only spares
// the window a jump: a later answer is heard by FrameWatch.
QMargins ExpectedFrame(QWidget *window)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return {};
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

    QMargins frame;
    const QDeadlineTimer deadline(250);
    while (!ReadFrame(connection, id, extents, &frame)) {
        if (deadline.hasExpired())
            return {};
        QThread::msleep(2);
    }
    return frame;
}

void FrameWatch::Start(QWidget *window, const Placement &placed)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return;
    const auto id = static_cast<quint32>(window->winId());
    new FrameWatch(window, placed, id, Atom(connection, "_NET_FRAME_EXTENTS"));
}

FrameWatch::FrameWatch(QWidget *window, const Placement &placed, quint32 windowId, quint32 extentsAtom)
    : QObject(window)
    , window_(window)
    , placed_(placed)
    , windowId_(windowId)
    , extentsAtom_(extentsAtom)
{
    window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameWatch::~FrameWatch()
{
    if (listening_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void FrameWatch::Stop()
{
    if (!listening_)
        return;
    listening_ = false;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    deleteLater();  // the window's event filter goes with it
}

bool FrameWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!listening_ || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    switch (event->response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY: {
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->window != windowId_ || notify->atom != extentsAtom_ || notify->state != XCB_PROPERTY_NEW_VALUE ||
            learned_)
            return false;
        QMargins frame;
        xcb_connection_t *connection = X11Connection();
        if (!connection || !ReadFrame(connection, windowId_, extentsAtom_, &frame))
            return false;
        learned_ = frame;
        break;
    }
    case XCB_MAP_NOTIFY:
        if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->window != windowId_)
            return false;
        mapped_ = true;
        break;
    default:
        return false;
    }
    if (learned_ && *learned_ == placed_.assumed)
        Stop();  // the placement stands
    else if (learned_ && mapped_)
        PlaceAgain();
    return false;  // Qt sees the event too
}

// Once the manager has shown the window, the server tells where it stands:
// a window someone moved in the meantime is left where it is.
void FrameWatch::PlaceAgain()
{
    Stop();
    xcb_connection_t *connection = X11Connection();
    const QScreen *screen = window_->screen();
    if (!connection || !screen)
        return;
    // The server's answer, not Qt's: a move the user made is in it before its
    // events reach the program.
    const std::optional<QPoint> client = ClientOnScreen(connection, windowId_);
    if (const std::optional<QPoint> place =
            widgets::PlaceAgain(screen->availableGeometry(), window_->size(), placed_, *learned_, client))
        window_->setGeometry(QRect(*place + QPoint(learned_->left(), learned_->top()), window_->size()));
}

bool FrameWatch::eventFilter(QObject *watched, QEvent *event)
{
    // A window shown again stands where it was left.
    if (watched == window_ && event->type() == QEvent::Hide)
        Stop();
    return QObject::eventFilter(watched, event);
}

}  // namespace truba::widgets
