// The order as a table model: its columns are the column table's, an edit
// recomputes its line alone, a failed line says why on the line, and every
// change is one undo step.
#include <QSignalSpy>

#include <string>

#include "order_window/choice_delegate.h"
#include "order_window/order_table_model.h"
#include "order_window_fixture.h"
#include "orders/order_columns.h"

namespace {

using truba::orders::kColumns;

class OrderModelTest : public ::testing::Test {
public:
    void SetUp() override
    {
        OrderDocument order;
        ASSERT_TRUE(order.Read(FileBytes(SourceFile("tests/data/order_excel.csv"))));
        model.Load(std::move(order));
        original = model.Document().Write();
    }

    QModelIndex At(int row, Column column) const { return model.index(row, static_cast<int>(column)); }
    QString Text(int row, Column column) const { return At(row, column).data().toString(); }

    OrderTableModel model;
    std::string original;
};

TEST_F(OrderModelTest, ColumnsAreTheColumnTableInputsEditableResultsNot)
{
    ASSERT_EQ(model.columnCount(), static_cast<int>(std::size(kColumns)));
    for (const truba::orders::ColumnRow &row : kColumns) {
        const int column = static_cast<int>(row.column);
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(), row.names[0]);
        EXPECT_EQ(model.flags(model.index(0, column)).testFlag(Qt::ItemIsEditable), truba::orders::IsInput(row.column))
            << row.names[0];
    }
    EXPECT_EQ(model.rowCount(), 10);
    // The drop-down cells offer the type list's rows and the material list.
    EXPECT_EQ(ChoicesOf(static_cast<int>(Column::Type)).size(), 3);
    EXPECT_EQ(ChoicesOf(static_cast<int>(Column::Material)).front(), QStringLiteral("углеродистая сталь"));
    EXPECT_TRUE(ChoicesOf(static_cast<int>(Column::A)).isEmpty());
}

TEST_F(OrderModelTest, AnEditRecomputesItsLineAloneAndTheTotals)
{
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy totals(&model, &OrderTableModel::TotalsChanged);
    EXPECT_EQ(Text(0, Column::LineMass), QStringLiteral("554,1"));
    const QString secondLine = Text(1, Column::LineMass);
    const auto kgBefore = model.Document().Totals().kg;

    ASSERT_TRUE(model.setData(At(0, Column::Pieces), QStringLiteral("20")));
    EXPECT_EQ(Text(0, Column::LineMass), QStringLiteral("1108"));
    EXPECT_EQ(Text(1, Column::LineMass), secondLine);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 0);
    EXPECT_EQ(totals.count(), 1);
    EXPECT_GT(model.Document().Totals().kg, kgBefore);

    // The same text again is no change and no step.
    ASSERT_TRUE(model.setData(At(0, Column::Pieces), QStringLiteral("20")));
    EXPECT_EQ(model.UndoStack().count(), 1);

    model.UndoStack().undo();
    EXPECT_EQ(Text(0, Column::Pieces), QStringLiteral("10"));
    EXPECT_EQ(model.Document().Totals().kg, kgBefore);
    EXPECT_EQ(model.Document().Write(), original);
    model.UndoStack().redo();
    EXPECT_EQ(Text(0, Column::LineMass), QStringLiteral("1108"));
}

TEST_F(OrderModelTest, AFailedLineSaysWhyOnTheLine)
{
    const QString message = QStringLiteral("Стенка, мм: Стенка не может быть больше половины диаметра !");
    EXPECT_EQ(Text(6, Column::Error), message);
    EXPECT_EQ(Text(6, Column::LineMass), QString());
    EXPECT_FALSE(At(6, Column::Error).data(Qt::DecorationRole).isNull());
    EXPECT_EQ(At(6, Column::Error).data(Qt::ToolTipRole).toString(), message);
    EXPECT_EQ(At(6, Column::Error).data(Qt::AccessibleDescriptionRole).toString(), message);
    // The cell at fault is marked and says it too; a good line's cells say nothing.
    EXPECT_FALSE(At(6, Column::Wall).data(Qt::BackgroundRole).isNull());
    EXPECT_EQ(At(6, Column::Wall).data(Qt::ToolTipRole).toString(), message);
    EXPECT_TRUE(At(6, Column::A).data(Qt::BackgroundRole).isNull());
    EXPECT_TRUE(At(0, Column::Error).data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(At(0, Column::Error).data(Qt::ToolTipRole).isNull());

    // Mended, the line computes and the mark goes.
    ASSERT_TRUE(model.setData(At(6, Column::Wall), QStringLiteral("3")));
    EXPECT_EQ(Text(6, Column::Error), QString());
    EXPECT_TRUE(At(6, Column::Error).data(Qt::DecorationRole).isNull());
    EXPECT_FALSE(Text(6, Column::LineMass).isEmpty());
}

TEST_F(OrderModelTest, AClearAndADeletionAreEachOneStepUndoneWhole)
{
    // Cells over two lines, a result among them (left as it is).
    model.ClearCells({At(0, Column::A), At(0, Column::Wall), At(2, Column::A), At(2, Column::LineMass)});
    EXPECT_EQ(model.UndoStack().count(), 1);
    EXPECT_EQ(Text(0, Column::A), QString());
    EXPECT_EQ(Text(2, Column::A), QString());
    EXPECT_FALSE(Text(0, Column::Error).isEmpty());
    model.UndoStack().undo();
    EXPECT_EQ(model.Document().Write(), original);

    // Lines in two blocks, and a block.
    for (const std::vector<std::size_t> &rows : {std::vector<std::size_t>{1, 3, 4}, std::vector<std::size_t>{5, 6}}) {
        const int before = model.UndoStack().index();
        model.RemoveLines(rows);
        EXPECT_EQ(model.rowCount(), 10 - static_cast<int>(rows.size()));
        EXPECT_EQ(model.UndoStack().index(), before + 1);
        model.UndoStack().undo();
        EXPECT_EQ(model.rowCount(), 10);
        EXPECT_EQ(model.Document().Write(), original);
        model.UndoStack().redo();
        EXPECT_EQ(model.rowCount(), 10 - static_cast<int>(rows.size()));
        model.UndoStack().undo();
    }

    // Duplicates go under the last line copied.
    model.DuplicateLines({0, 2});
    EXPECT_EQ(model.rowCount(), 12);
    EXPECT_EQ(Text(3, Column::Type), Text(0, Column::Type));
    EXPECT_EQ(Text(4, Column::Type), Text(2, Column::Type));
    model.UndoStack().undo();
    EXPECT_EQ(model.Document().Write(), original);
}

}  // namespace
