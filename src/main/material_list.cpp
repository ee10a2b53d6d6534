/*
 * Fills the material list and gives its drop-down a view whose rows are painted by hand.
 * SetUpMaterialList adds the rows at once but builds the view only when the list signals its first
 * opening. From then on the view asks MaterialRowDelegate for row sizes and painting; the delegate
 * takes colours, font and state from the style option and the text from the model, so it holds no
 * state of its own.
 */
#include "main/material_list.h"

#include <QListView>
#include <QPainter>

#include "engine/materials.h"
#include "main/drop_down_list.h"

namespace truba::main_window {

void MaterialRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &palette = option.palette;
    // The view uses one painter for many rows, so the font and pen set here must not leak into the
    // next one.
    painter->save();
    painter->fillRect(option.rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
    painter->setFont(option.font);
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect textRect = option.rect.adjusted(kTextIndent, 0, 0, 0);
    painter->drawText(
        textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.rect = option.rect;
        focus.state = option.state;
        focus.palette = palette;
        focus.backgroundColor = palette.color(selected ? QPalette::Highlight : QPalette::Base);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        // The frame is drawn by the widget's style; an option without a widget gets no frame.
        if (style)
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

QSize MaterialRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
}

void SetUpMaterialList(DropDownList *list)
{
    for (const engine::Material &material : engine::kMaterials)
        list->addItem(QString::fromUtf8(material.name.data(), static_cast<qsizetype>(material.name.size())));
    list->setMaxVisibleItems(8);
    QObject::connect(list, &DropDownList::firstOpening, list, [list] {
        auto *view = new QListView(list);
        // Lets the view measure one row for all, which holds because sizeHint gives a constant
        // height.
        view->setUniformItemSizes(true);
        view->setItemDelegate(new MaterialRowDelegate(view));
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->setView(view);
        list->setItemDelegate(view->itemDelegate());
    });
}

}  // namespace truba::main_window
