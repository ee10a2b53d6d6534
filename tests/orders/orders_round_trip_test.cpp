// An order written by OrderWriter reads back to the same lines, in every
// separator and encoding the writer offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orders/order_file.h"
#include "orders/order_line.h"
#include "orders_test_helpers.h"

namespace truba::orders {
namespace {

using testing::Cells;
using testing::InputCells;
using testing::LineOf;

// Lines whose cells a spreadsheet would take for formulas, or that need
// quoting in one separator or another.
const std::vector<Cells> kLines = {
    {"круглая", "углеродистая сталь", "57", "", "3,5", "12", "", ""},
    {"2", "12Х18Н10Т", "60", "40", "3", "6", "10", ""},
    {"3", "медь", "50", "", "4", "6", "", "1000,5"},
    {"=1+1", "+7", "-x", "@home", "-5", "+3,5", "-", "'"},
    {"1", "a;b", "\"57\"", "1,5", "a\tb", "line\r\nbreak", " 2 ", "x\ry"},
    {"'", "''", "=", "+", "@", "-1,5,2", "-,", "--1"},
    {"1", "1", "", "", "", "", "", ""},
};

struct Format {
    const char *name;
    WriteOptions options;
};

class OrderRoundTrip : public ::testing::TestWithParam<Format> { };

TEST_P(OrderRoundTrip, ReadsBackTheSameLines)
{
    const WriteOptions &options = GetParam().options;
    StringSink out;
    OrderWriter writer(out, options);
    writer.Header(InputHeader());
    Totals totals;
    std::vector<LineResult> results;
    for (const Cells &cells : kLines) {
        results.push_back(ComputeLine(LineOf(cells)));
        totals.Add(results.back());
        writer.Line(cells, results.back());
    }
    writer.TotalLines(totals);
    const std::string written = out.text;

    const testing::ReadOrder order = testing::ReadOrderText(written);
    ASSERT_TRUE(order.header);
    EXPECT_EQ(options.separator, order.separator);
    EXPECT_EQ(options.encoding, order.encoding);
    ASSERT_EQ(kLines.size(), order.records.size());
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        const OrderRecord &record = order.records[i];
        EXPECT_EQ(kLines[i], InputCells(record.Line())) << "line " << i;
        EXPECT_EQ(Limit::None, record.overLimit);
        // The results come back as written, after the input cells.
        const std::size_t inputs = InputHeader().size();
        ASSERT_EQ(inputs + ResultColumns(false).size(), record.cells.size());
        const std::vector<std::string> resultCells(
            record.cells.begin() + static_cast<std::ptrdiff_t>(inputs), record.cells.end());
        EXPECT_EQ(ResultCells(results[i], options.decimalSeparator), resultCells) << "line " << i;
    }

    // Computed again from what was read, with every column it holds, the
    // file is the same bytes: the old results give way to the new ones.
    StringSink again;
    OrderWriter rewriter(again, options);
    rewriter.Header(order.headerCells);
    Totals totalsAgain;
    for (const OrderRecord &record : order.records) {
        LineResult result = ComputeLine(record.Line());
        totalsAgain.Add(result);
        rewriter.Line(record.cells, result);
    }
    rewriter.TotalLines(totalsAgain);
    EXPECT_EQ(written, again.text);
}

INSTANTIATE_TEST_SUITE_P(Orders, OrderRoundTrip,
    ::testing::Values(Format{"Semicolon", {';', ",", Encoding::Utf8}}, Format{"Comma", {',', ",", Encoding::Utf8}},
        Format{"Tab", {'\t', ".", Encoding::Utf8}}, Format{"Windows1251", {';', ",", Encoding::Windows1251}}),
    [](const ::testing::TestParamInfo<Format> &test) { return std::string(test.param.name); });

// A buyer's sheet of 1,000 columns, the order's own at the far end: every
// line computes, and the file written holds every column, the notes as they
// were, and reads back to the same cells.
TEST(OrderRoundTrip, WideSheetKeepsEveryColumn)
{
    constexpr std::size_t kWidth = 1000;
    const std::vector<std::string> orderColumns = {"Тип трубы", "Материал", "Диаметр, мм", "Стенка, мм", "Длина, м"};
    const std::vector<std::string> orderCells = {"круглая", "медь", "57", "3,5", "6"};
    const std::size_t first = kWidth - orderColumns.size();
    std::string text = "\xEF\xBB\xBF";
    for (std::size_t line = 0; line < 3; ++line) {
        for (std::size_t column = 0; column < kWidth; ++column) {
            if (column > 0)
                text += ';';
            if (column >= first)
                text += (line == 0 ? orderColumns : orderCells)[column - first];
            else
                text += (line == 0 ? "Примечание " : "заметка ") + std::to_string(column + line);
        }
        text += "\r\n";
    }

    const testing::ReadOrder order = testing::ReadOrderText(text);
    ASSERT_TRUE(order.header);
    ASSERT_EQ(kWidth, order.headerCells.size());
    ASSERT_EQ(2U, order.records.size());
    StringSink out;
    OrderWriter writer(out, {';', ",", Encoding::Utf8});
    writer.Header(order.headerCells);
    Totals totals;
    for (const OrderRecord &record : order.records) {
        EXPECT_EQ(Limit::None, record.overLimit);
        EXPECT_EQ(kWidth, record.cells.size());
        EXPECT_EQ((Cells{"круглая", "медь", "57", "", "3,5", "6", "", ""}), InputCells(record.Line()));
        LineResult result = ComputeLine(record.Line());
        EXPECT_TRUE(result.Ok()) << MessageOf(result);
        totals.Add(result);
        writer.Line(record.cells, result);
    }
    writer.TotalLines(totals);

    const testing::ReadOrder again = testing::ReadOrderText(out.text);
    ASSERT_EQ(kWidth + ResultColumns(false).size(), again.headerCells.size());
    ASSERT_EQ(2U, again.records.size());
    for (std::size_t line = 0; line < 2; ++line) {
        const std::vector<std::string> &cells = again.records[line].cells;
        ASSERT_EQ(kWidth + ResultColumns(false).size(), cells.size());
        EXPECT_EQ(order.records[line].cells, std::vector<std::string>(cells.begin(), cells.begin() + kWidth));
        EXPECT_EQ(ResultCells(ComputeLine(order.records[line].Line()), ","),
            std::vector<std::string>(cells.begin() + kWidth, cells.end()));
    }
}

// A cell a spreadsheet would run is written after an apostrophe; a number
// with a sign is written as it is, so it stays a number.
TEST(OrderWriter, ProtectsCellsThatStartAsFormulas)
{
    StringSink out;
    OrderWriter writer(out, {';', ",", Encoding::Utf8});
    writer.Header({"Тип трубы"});
    writer.Line({"=A1"}, LineResult());
    writer.Line({"-5,5"}, LineResult());
    writer.Line({"+x;y"}, LineResult());
    writer.Line({"@SUM"}, LineResult());
    const std::string text = out.text;
    EXPECT_NE(std::string::npos, text.find("\r\n'=A1;"));
    EXPECT_NE(std::string::npos, text.find("\r\n-5,5;"));
    EXPECT_NE(std::string::npos, text.find("\r\n\"'+x;y\";"));
    EXPECT_NE(std::string::npos, text.find("\r\n'@SUM;"));
}

}  // namespace
}  // namespace truba::orders
