/*
 * Turns mouse releases into the mouseUp signal, pairing a left release with the press remembered
 * in leftPressedHere_.
 */
#include "main/scheme_picture.h"

#include <QMouseEvent>

namespace truba::main_window {

SchemePicture::SchemePicture(QWidget *parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SchemePicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        leftPressedHere_ = true;
    event->accept();
}

void SchemePicture::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    const QPoint pos = event->position().toPoint();
    bool counts = false;
    if (button == Qt::LeftButton) {
        // A left release counts even outside the picture, so x and y may be negative or past its
        // size.
        counts = leftPressedHere_;
        // Cleared even while clicks are ignored, so no old press remains.
        leftPressedHere_ = false;
    } else if (button == Qt::RightButton || button == Qt::MiddleButton) {
        counts = rect().contains(pos);
    }
    event->accept();
    if (counts && !ignoresClicks_)
        emit mouseUp(button, event->modifiers(), pos.x(), pos.y());
}

}  // namespace truba::main_window
