#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace truba::order_window {

// The names a choice column offers: the type list's rows for the type, the
// material list for the material; empty for a column typed as text.
QStringList ChoicesOf(int column);

// The first of `choices` that `typed` begins, as the order reads names: case
// and Latin-Cyrillic look-alike letters aside; -1 when none.
int ChoiceBegunBy(const QStringList &choices, const QString &typed);

// Type and material as drop-down cells: an editable list, so a number or any
// name may still be typed; typing a name's first letters completes it. Other
// input cells edit as text.
class ChoiceDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

}  // namespace truba::order_window
