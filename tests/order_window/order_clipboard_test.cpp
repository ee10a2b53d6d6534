// Copy and paste as spreadsheets do: tab-separated text read as Excel and
// LibreOffice Calc write it, the block copied as text and HTML, rows pasted
// by their header's names or in the table's order, one undo step.
#include <QClipboard>
#include <QMimeData>

#include "order_window/table_clipboard.h"
#include "order_window_fixture.h"

namespace {

TEST(TabSeparatedTest, ReadsExcelAndCalcText)
{
    struct Case {
        const char *what;
        QString text;
        CellRows rows;
    };
    const Case cases[] = {
        {"LibreOffice: LF rows, no quotes", QStringLiteral("круглая\t57\t3,5\nквадратная\t40\t3\n"),
            {{"круглая", "57", "3,5"}, {"квадратная", "40", "3"}}},
        {"Excel: CRLF rows, a last row without its break", QStringLiteral("a\tb\r\nc\td"), {{"a", "b"}, {"c", "d"}}},
        {"Excel: a cell with a line break, a tab and quotes, in quotes",
            QStringLiteral("\"труба\r\n\"\"новая\"\"\"\t\"x\ty\"\r\n"), {{"труба\r\n\"новая\"", "x\ty"}}},
        {"empty cells and an empty row", QStringLiteral("\t\n\nz\n"), {{"", ""}, {""}, {"z"}}},
        {"a quote inside a cell is a quote", QStringLiteral("5\"\t6\n"), {{"5\"", "6"}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadTabSeparated(c.text), c.rows) << c.what;
    // What the window writes reads back as it was.
    const CellRows block = {{"a\tb", "\"q\"", "line\nbreak"}, {"", "1,5", ""}};
    EXPECT_EQ(ReadTabSeparated(TabSeparated(block)), block);
}

class OrderClipboardTest : public OrderWindowTest {
public:
    void SetUp() override
    {
        OrderWindowTest::SetUp();
        ASSERT_TRUE(w().OpenFile(SourceFile("tests/data/order_excel.csv")));
    }
};

TEST_F(OrderClipboardTest, CopiesTheSelectedBlockAsTextAndHtml)
{
    QItemSelection block(
        model().index(0, static_cast<int>(Column::A)), model().index(1, static_cast<int>(Column::Wall)));
    block.select(
        model().index(0, static_cast<int>(Column::LineMass)), model().index(0, static_cast<int>(Column::LineMass)));
    GoTo(0, Column::A);
    w().Table().selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
    Key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The block from A to the line's mass; cells not selected are empty.
    const QString text = copied->text();
    const CellRows rows = ReadTabSeparated(text);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), static_cast<std::size_t>(Column::LineMass) - static_cast<std::size_t>(Column::A) + 1);
    EXPECT_EQ(rows[0][0], QStringLiteral("57"));
    EXPECT_EQ(rows[0][2], QStringLiteral("3,5"));
    EXPECT_EQ(rows[0].back(), QStringLiteral("554,1"));
    EXPECT_EQ(rows[1][0], QStringLiteral("108"));
    EXPECT_EQ(rows[1].back(), QString());
    EXPECT_TRUE(copied->hasHtml());
    EXPECT_TRUE(
        copied->html().contains(QStringLiteral("<td x:num=\"554.1\" sdval=\"554,1\" sdnum=\"1049;\">554,1</td>")));
    EXPECT_TRUE(copied->html().contains(QStringLiteral("<td>3,5</td>")));
}

TEST_F(OrderClipboardTest, PastesRowsByTheirHeaderOrInTableOrderAsOneStep)
{
    const std::string original = model().Document().Write();
    // With a header (Excel's CRLF, columns in another order, one the table
    // does not know): each where its name says; rows past the end are new
    // lines; a total line copied with them is none.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Штук\tДиаметр, мм\tПримечание\tСтенка, мм\tТип трубы\tМатериал\tДлина, м\r\n"
                       "2\t57\tx\t3,5\tкруглая\t1\t12\r\n"
                       "1\t20\ty\t2\tкв\t1\t6\r\n"
                       "Итого, кг\t\t\t\t\t\t\r\n"));
    GoTo(9, Column::Type);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(model().rowCount(), 11);
    EXPECT_EQ(Cell(9, Column::Pieces), QStringLiteral("2"));
    EXPECT_EQ(Cell(9, Column::A), QStringLiteral("57"));
    EXPECT_EQ(Cell(9, Column::Type), QStringLiteral("круглая"));
    EXPECT_EQ(Cell(9, Column::LineMass), QStringLiteral("110,8"));
    EXPECT_EQ(Cell(10, Column::Type), QStringLiteral("кв"));
    EXPECT_FALSE(Cell(10, Column::Error).isEmpty());  // no such type: its message, on the line
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model().rowCount(), 10);
    EXPECT_EQ(model().Document().Write(), original);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(model().rowCount(), 11);
    Key(Qt::Key_Z, Qt::ControlModifier);

    // Without a header, from the current cell rightwards; a cell on a result
    // column is left out.
    QGuiApplication::clipboard()->setText(QStringLiteral("6\t7\t8\t9\t10\n"));
    GoTo(0, Column::Length);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(0, Column::Length), QStringLiteral("6"));
    EXPECT_EQ(Cell(0, Column::Pieces), QStringLiteral("7"));
    EXPECT_EQ(Cell(0, Column::Mass), QStringLiteral("8"));
    EXPECT_EQ(Cell(0, Column::PricePerTonne), QStringLiteral("9"));
    EXPECT_EQ(Cell(0, Column::PricePerMetre), QStringLiteral("10"));
    EXPECT_EQ(model().rowCount(), 10);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model().Document().Write(), original);
}

// What LibreOffice Calc put on the clipboard when its own Ctrl+C copied
// docs/examples/order.csv (data/capture_calc_copy.sh): pasted into a new
// order, the same order as the file, byte for byte as truba-calc writes it.
TEST_F(OrderWindowTest, CalcsCopyOfAnOrderPastesAsThatOrder)
{
    QMimeData *fromCalc = new QMimeData;
    fromCalc->setText(QString::fromStdString(FileBytes(SourceFile("tests/order_window/data/calc_order_copy.txt"))));
    fromCalc->setHtml(QString::fromStdString(FileBytes(SourceFile("tests/order_window/data/calc_order_copy.html"))));
    QGuiApplication::clipboard()->setMimeData(fromCalc);
    w().Table().setFocus();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(model().rowCount(), 8);
    EXPECT_EQ(model().UndoStack().count(), 1);
    EXPECT_EQ(model().Document().Write(), TrubaCalcBytes(SourceFile("docs/examples/order.csv")));
}

// The HTML copy marks numbers as Calc's own copy does (sdval, sdnum) and as
// Excel reads them (x:num).
TEST(HtmlTableTest, MarksNumbersAsCalcAndExcelDo)
{
    const std::string calc = FileBytes(SourceFile("tests/order_window/data/calc_order_copy.html"));
    ASSERT_NE(calc.find("sdval=\"3,5\" sdnum=\"1049;\">3,5</td>"), std::string::npos);
    const QString html = HtmlTable({{"круглая", "3,5", "<1>"}}, {false, true, false}, QStringLiteral(","));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>круглая</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td x:num=\"3.5\" sdval=\"3,5\" sdnum=\"1049;\">3,5</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>&lt;1&gt;</td>")));
}

}  // namespace
