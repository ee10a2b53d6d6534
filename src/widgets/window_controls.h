#pragma once

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QWidget>

class QKeyEvent;
class QLineEdit;

// Small pieces that give Qt widgets the behaviour the window relies on.

// A compiled-in picture read by its known format ("bmp", "png"). Left to guess,
// Qt loads every image plugin (and libjpeg) to ask each about the file first.
QImage ReadPicture(const QString &file, const char *format);

// Selects a row from code without running the list's change handler.
void SelectRowSilently(QComboBox *list, int row);

// Sets a field's text; a different text runs its change handler, the same text does not.
void SetFieldText(QLineEdit *field, const QString &text);

// Enter, on the main keys or the keypad, without Shift, Ctrl, Alt or Meta.
bool IsPlainEnter(const QKeyEvent *key);

// Hints show after the desktop's usual 500 ms (the application's style) and hide
// after 2500 ms, where Qt's own defaults are 700 ms and about 10 s.
constexpr int kHintShowDelayMs = 500;
constexpr int kHintHideDelayMs = 2500;

// Gives a control its hint, shown for the desktop's usual time.
void SetHint(QWidget *control, const QString &hint);

// The application's style: the desktop's hint delay, and a drop-down that is a
// plain list under the field rather than a menu around the current row.
QStyle *NewWindowStyle();

// A label sized to its caption, as auto-sized labels are.
void SetLabelCaption(QLabel *label, const QString &caption);

// The size QLabel::sizeHint() gives a plain caption, from one text layout:
// QLabel lays the text out three times for its size hints.
QSize CaptionSize(const QLabel *label, const QString &caption);

// The font of the window: "MS Sans Serif" where the system has it, else a
// metric-stable free family whose captions fit the same rooms.
QFont WindowFont(int pixelSize = 11, bool bold = false);

// The scheme picture: reports every mouse release it owns with its position.
// A left press keeps the mouse until its release; right and middle releases
// count only over the picture.
class SchemePicture : public QLabel {
    Q_OBJECT

public:
    explicit SchemePicture(QWidget *parent = nullptr);

    // Locked pictures still show, but ignore every click.
    void SetIgnoresClicks(bool ignores) { ignoresClicks_ = ignores; }

signals:
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool leftPressedHere_ = false;
    bool ignoresClicks_ = false;
};

// A list whose drop-down is built when it first opens, not with the window:
// most starts never open one, and Qt builds a whole item view for it.
// `firstOpening`, sent just before the drop-down first opens, is the place
// to set it up.
class DropDownList : public QComboBox {
    Q_OBJECT

public:
    explicit DropDownList(QWidget *parent = nullptr);

    // Makes the list's text editable without building the drop-down, as
    // QComboBox::setEditable would.
    void MakeEditable();

    void showPopup() override;
    bool IsPopupOpen() const;

signals:
    void firstOpening();

private:
    bool opened_ = false;
};

// The indicator bar: a solid rectangle in the active-caption colour.
class LedBar : public QWidget {
    Q_OBJECT

public:
    explicit LedBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
