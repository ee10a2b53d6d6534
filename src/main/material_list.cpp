#include "material_list.h"

#include <QComboBox>
#include <QListView>
#include <QPainter>
#include <QProxyStyle>

#include "materials.h"

void MaterialRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &palette = option.palette;
    painter->save();
    painter->fillRect(option.rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
    painter->setFont(option.font);
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect textRect = option.rect.adjusted(kTextIndent, 0, 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.rect = option.rect;
        focus.state = option.state;
        focus.palette = palette;
        focus.backgroundColor = palette.color(selected ? QPalette::Highlight : QPalette::Base);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        if (style)
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

QSize MaterialRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
}

namespace {

// A plain list under the field, not a menu around the current row. A style
// sheet would say the same, but brings the whole style-sheet machinery up at start.
class ListPopupStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void SetUpMaterialList(QComboBox *list)
{
    for (const Material &material : kMaterials)
        list->addItem(QString::fromUtf8(material.name.data(), static_cast<qsizetype>(material.name.size())));
    auto *style = new ListPopupStyle;
    style->setParent(list);
    list->setStyle(style);
    auto *view = new QListView(list);
    view->setUniformItemSizes(true);
    view->setItemDelegate(new MaterialRowDelegate(view));
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setView(view);
    list->setItemDelegate(view->itemDelegate());
    list->setMaxVisibleItems(8);
}
