#pragma once

#include <QStyledItemDelegate>

namespace truba::main_window {

class DropDownList;

// Draws a row of the material list the plain way: background or highlight,
// the name 2 px from the left edge at the row's top, a focus frame on the
// focused row. Rows are 16 px high.
class MaterialRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 16;
    static constexpr int kTextIndent = 2;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Fills the list with the material names in table order and gives it fixed
// 16-pixel rows with 8 of them visible in the open list (set up when the
// list first opens).
void SetUpMaterialList(DropDownList *list);

}  // namespace truba::main_window
