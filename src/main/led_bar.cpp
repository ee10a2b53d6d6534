/*
 * Paints the whole widget in one palette colour.
 */
#include "main/led_bar.h"

#include <QPainter>

namespace truba::main_window {

LedBar::LedBar(QWidget *parent)
    : QWidget(parent)
{
}

void LedBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Naming the Active group keeps the colour the same while the window is inactive.
    painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
}

}  // namespace truba::main_window
