#pragma once

#include <QWidget>

namespace truba::main_window {

// The indicator bar: a solid rectangle in the active-caption colour.
class LedBar : public QWidget {
    Q_OBJECT

public:
    explicit LedBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace truba::main_window
