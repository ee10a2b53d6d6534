#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>

#include <optional>

#include "widgets/window_place.h"

class QWidget;

namespace truba::widgets {

// Hears the frame an X11 window manager tells on a window (_NET_FRAME_EXTENTS)
// and, if it is not the one the window was placed for, places the window
// again (PlaceAgain) once the manager has shown it: a busy manager may answer
// the question asked before showing only after the window is shown. Acts on
// the first frame told, then stops; also stops when the window hides. A child
// of the window.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Does nothing off X11.
    static void Start(QWidget *window, const Placement &placed);

    ~FrameWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FrameWatch(QWidget *window, const Placement &placed, quint32 windowId, quint32 extentsAtom);
    void PlaceAgain();
    void Stop();

    QWidget *window_;
    Placement placed_;
    quint32 windowId_;
    quint32 extentsAtom_;
    std::optional<QMargins> learned_;  // the first frame the manager told
    bool mapped_ = false;
    bool listening_ = true;
};

}  // namespace truba::widgets
