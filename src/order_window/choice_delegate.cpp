#include "order_window/choice_delegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <string>

#include "engine/materials.h"
#include "orders/column.h"
#include "orders/look_alike.h"
#include "ui/type_layouts.h"

namespace truba::order_window {

namespace {

std::string Folded(const QString &text)
{
    return orders::FoldedName(text.toStdString());
}

// Whether the last key pressed in a list typed a letter (not Backspace,
// Delete or a Ctrl key): only a typed letter is completed.
class TypedKeys final : public QObject {
public:
    using QObject::QObject;
    bool typedLetter = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            typedLetter = !key->text().isEmpty() && key->text().front().isPrint() &&
                !key->modifiers().testFlag(Qt::ControlModifier);
        }
        return QObject::eventFilter(watched, event);
    }
};

// Completes what the user types in a list's field with the first name it
// begins; a deletion is left as it is, so Backspace takes letters away.
void CompleteWhileTyping(QComboBox *list, const QStringList &choices)
{
    QLineEdit *field = list->lineEdit();
    auto *keys = new TypedKeys(list);
    list->installEventFilter(keys);
    field->installEventFilter(keys);
    QObject::connect(field, &QLineEdit::textEdited, list, [field, choices, keys](const QString &typed) {
        if (!keys->typedLetter || field->cursorPosition() != typed.size())
            return;
        const int choice = ChoiceBegunBy(choices, typed);
        if (choice < 0 || choices[choice] == typed)
            return;
        field->setText(choices[choice]);
        field->setSelection(static_cast<int>(typed.size()), static_cast<int>(choices[choice].size() - typed.size()));
    });
}

}  // namespace

QStringList ChoicesOf(int column)
{
    QStringList choices;
    if (column == static_cast<int>(orders::Column::Type))
        for (const ui::TypeLayout &layout : ui::kTypeLayouts)
            choices << QString::fromUtf8(layout.listRow);
    if (column == static_cast<int>(orders::Column::Material))
        for (const engine::Material &material : engine::kMaterials)
            choices << QString::fromUtf8(material.name.data(), static_cast<qsizetype>(material.name.size()));
    return choices;
}

int ChoiceBegunBy(const QStringList &choices, const QString &typed)
{
    const std::string begun = Folded(typed);
    if (begun.empty())
        return -1;
    for (int i = 0; i < choices.size(); ++i)
        if (Folded(choices[i]).starts_with(begun))
            return i;
    return -1;
}

QWidget *ChoiceDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStringList choices = ChoicesOf(index.column());
    if (choices.isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *list = new QComboBox(parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->addItems(choices);
    // The cell's own completion; Qt's would match only the case-blind start.
    list->setCompleter(nullptr);
    CompleteWhileTyping(list, choices);
    return list;
}

void ChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        list->setEditText(text);
        // Selected, as a text cell's editor selects it: a typed key replaces it.
        list->lineEdit()->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, list->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace truba::order_window
