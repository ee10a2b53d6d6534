#pragma once

#include <QLabel>

namespace truba::main_window {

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

}  // namespace truba::main_window
