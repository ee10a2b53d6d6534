// The order the window edits: its file is truba-calc's, and its totals are
// the file's after any run of edits.
#include <random>
#include <string>
#include <vector>

#include "order_window/order_document.h"
#include "order_window_fixture.h"
#include "orders/order_columns.h"
#include "orders/order_texts.h"

namespace {

using truba::orders::LineResult;

const char *const kOrders[] = {
    "tests/data/order_excel.csv",           // Windows-1251, failing lines, a number and a note column
    "tests/data/order_excel_computed.csv",  // an order computed before: its results are made again
    "tests/web/order_golden_input.csv", "docs/examples/order.csv",
    "docs/examples/priced_order.csv",  // prices: the cost columns and totals
};

OrderDocument Read(const std::string &bytes)
{
    OrderDocument order;
    EXPECT_TRUE(order.Read(bytes));
    return order;
}

TEST(OrderDocumentTest, WritesTheBytesTrubaCalcWritesForEveryOrder)
{
    for (const char *name : kOrders) {
        const QString path = SourceFile(name);
        const std::string expected = TrubaCalcBytes(path);
        ASSERT_GT(expected.size(), 10u) << name;
        EXPECT_EQ(Read(FileBytes(path)).Write(), expected) << name;
    }
    // And the committed golden file itself.
    EXPECT_EQ(Read(FileBytes(SourceFile("tests/data/order_excel.csv"))).Write(),
        FileBytes(SourceFile("tests/data/order_excel_computed.csv")));
}

TEST(OrderDocumentTest, RefusesAFileWithoutOrderColumnsAndKeepsItsOrder)
{
    OrderDocument order = Read(FileBytes(SourceFile("docs/examples/order.csv")));
    const std::string before = order.Write();
    EXPECT_FALSE(order.Read("Имя;Адрес\r\nИван;Москва\r\n"));
    EXPECT_FALSE(order.Read(""));
    EXPECT_EQ(order.Write(), before);
}

// A column the file lacks is written once a line fills it, and not after
// the line is emptied again; prices bring the cost columns.
TEST(OrderDocumentTest, AddsAColumnTheFileLacksWhileALineFillsIt)
{
    OrderDocument order;
    EXPECT_FALSE(order.Priced());
    order.InsertLines({0}, {order.EmptyLine()});
    for (auto [column, text] :
        std::vector<std::pair<Column, std::string>>{{Column::Type, "круглая"}, {Column::Material, "углеродистая сталь"},
            {Column::A, "57"}, {Column::Wall, "3,5"}, {Column::Length, "12"}, {Column::Pieces, "300"}})
        order.SetCell(0, column, text);
    const std::string plain = order.Write();
    EXPECT_EQ(plain.find("Цена"), std::string::npos);

    order.SetCell(0, Column::PricePerTonne, "85000");
    order.SetCell(0, Column::Vat, "20");
    EXPECT_TRUE(order.Priced());
    const std::string priced = order.Write();
    EXPECT_NE(priced.find(";Цена за т, руб;НДС, %;"), std::string::npos);
    EXPECT_NE(priced.find("1413040,00"), std::string::npos) << priced;
    EXPECT_NE(priced.find("235506,67"), std::string::npos) << priced;
    EXPECT_EQ(order.Totals().cost, 141304000);
    // What it writes reads back to the same bytes.
    EXPECT_EQ(Read(priced).Write(), priced);

    order.SetCell(0, Column::PricePerTonne, "");
    order.SetCell(0, Column::Vat, "");
    EXPECT_FALSE(order.Priced());
    EXPECT_EQ(order.Write(), plain);
}

// A line the order's limit fails, and again computed when the line above it
// shrinks; the totals are those of a fresh reading of the same lines.
TEST(OrderDocumentTest, FailsTheLineThatTakesTheOrderPastItsLimitAndFreesItAgain)
{
    OrderDocument order;
    const auto reverse = [&order](const char *mass) {
        truba::order_window::LineCells line = order.EmptyLine();
        line.line.type = "круглая";
        line.line.material = "1";
        line.line.a = "57";
        line.line.wall = "3,5";
        line.line.mass = mass;
        return line;
    };
    order.InsertLines({0, 1, 2}, {reverse("600000000000000000"), reverse("600000000000000000"), reverse("10")});
    ASSERT_TRUE(order.Result(0).Ok());
    ASSERT_FALSE(order.Result(1).Ok());
    EXPECT_EQ(truba::orders::MessageOf(order.Result(1)),
        std::string("Масса, кг: ") + std::string(truba::orders::kMassOverOrderLimit));
    EXPECT_TRUE(order.Result(2).Ok());
    EXPECT_EQ(order.Totals().failed, 1);

    const truba::order_window::ChangedRows changed = order.SetCell(0, Column::Mass, "100");
    EXPECT_TRUE(order.Result(1).Ok());
    EXPECT_TRUE(changed.any);
    EXPECT_EQ(changed.first, 0u);
    EXPECT_EQ(changed.last, 1u);
    EXPECT_EQ(order.Totals().failed, 0);
    EXPECT_EQ(order.Write(), Read(order.Write()).Write());
}

// Edits, lines put in and taken out, at random places: after each, the
// totals and the file are bit for bit those of the same lines read afresh,
// which truba-calc sums from the top.
TEST(OrderDocumentTest, TotalsAfterAnyEditsAreTheFreshSum)
{
    OrderDocument order = Read(FileBytes(SourceFile("docs/examples/priced_order.csv")));
    std::mt19937 random(35);
    const std::vector<std::string> sizes = {"57", "3,5", "12", "1", "0,3", "108", "4", "6", "", "x", "1000"};
    const std::vector<Column> columns = {Column::A, Column::Wall, Column::Length, Column::Pieces, Column::Mass,
        Column::PricePerTonne, Column::PricePerMetre, Column::Vat, Column::Type};
    for (int step = 0; step < 300; ++step) {
        const std::size_t lines = order.LineCount();
        const unsigned what = random() % 10;
        if (what == 0 || lines < 2) {
            const std::size_t at = lines == 0 ? 0 : random() % (lines + 1);
            order.InsertLines({at}, {lines == 0 ? order.EmptyLine() : order.Cells(random() % lines)});
        } else if (what == 1) {
            std::vector<std::size_t> rows = {random() % lines};
            if (rows[0] + 2 < lines)
                rows.push_back(rows[0] + 2);  // two blocks
            order.RemoveLines(rows);
        } else {
            order.SetCell(random() % lines, columns[random() % columns.size()], sizes[random() % sizes.size()]);
        }
        const std::string written = order.Write();
        const OrderDocument fresh = Read(written);
        ASSERT_EQ(fresh.Write(), written) << "step " << step;
        ASSERT_EQ(fresh.Totals().kg.Significand(), order.Totals().kg.Significand()) << "step " << step;
        ASSERT_EQ(fresh.Totals().kg.SignAndExponent(), order.Totals().kg.SignAndExponent()) << "step " << step;
        ASSERT_EQ(fresh.Totals().computed, order.Totals().computed) << "step " << step;
    }
}

}  // namespace
