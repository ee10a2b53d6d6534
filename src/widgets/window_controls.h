#pragma once

#include <QFont>
#include <QImage>
#include <QString>

class QKeyEvent;
class QStyle;

namespace truba::widgets {

// Small pieces both windows and the application rely on.

// A compiled-in picture read by its known format ("bmp", "png"). Left to guess,
// Qt loads every image plugin (and libjpeg) to ask each about the file first.
QImage ReadPicture(const QString &file, const char *format);

// Enter, on the main keys or the keypad, without Shift, Ctrl, Alt or Meta.
bool IsPlainEnter(const QKeyEvent *key);

// Hints show after the desktop's usual 500 ms (the application's style) and hide
// after 2500 ms, where Qt's own defaults are 700 ms and about 10 s.
constexpr int kHintShowDelayMs = 500;
constexpr int kHintHideDelayMs = 2500;

// The application's style: the desktop's hint delay, and a drop-down that is a
// plain list under the field rather than a menu around the current row.
QStyle *NewWindowStyle();

// The font of the window: "MS Sans Serif" where the system has it, else a
// metric-stable free family whose captions fit the same rooms.
QFont WindowFont(int pixelSize = 11, bool bold = false);

}  // namespace truba::widgets
