// Money worked by hand: a line's cost and the VAT in it, in kopecks, from what
// the line shows; the messages of a bad price or rate; totals that are the
// lines' sums, where binary floating point would drift.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "orders/money.h"
#include "orders/order_columns.h"
#include "orders/order_line.h"
#include "orders/order_texts.h"
#include "orders_test_helpers.h"

namespace truba::orders {
namespace {

using testing::Cells;
using testing::LineOf;
using testing::Random;

// Round 57 × 3.5 of carbon steel, 4.62 kg/m: 12 m × 3 pieces show 166,2 kg
// (166.2432 unrounded); 1000 kg in pieces of 12 m show 216,550 m and 18 whole
// pieces.
Cells Line(std::string length, std::string pieces, std::string mass, std::string perTonne, std::string perMetre,
    std::string perPiece, std::string vat)
{
    return {"1", "1", "57", "", "3,5", length, pieces, mass, perTonne, perMetre, perPiece, vat};
}

std::string Where(const Cells &cells)
{
    std::string where;
    for (const std::string &cell : cells)
        where += cell + "|";
    return where;
}

TEST(OrderCostWorked, LinesCostWhatTheyShow)
{
    const struct {
        Cells cells;
        const char *cost;
        const char *vat;
    } cases[] = {
        // Per tonne on the mass as written: 166,2 / 1000 × 250 = 41,55 (the
        // unrounded 166.2432 kg would cost 41,56).
        {Line("12", "3", "", "250", "", "", ""), "41,55", ""},
        // 16624 kg × 85 = 1413040; VAT 1413040 / 6 = 235506,666… .
        {Line("12", "300", "", "85000", "", "", "20"), "1413040,00", "235506,67"},
        // Reverse: the mass given, 1000 kg.
        {Line("12", "", "1000", "85000", "", "", "20"), "85000,00", "14166,67"},
        // Half a kopeck rounds away from zero: 5 kg at 1 rouble a tonne.
        {Line("12", "", "5", "1", "", "", ""), "0,01", ""},
        {Line("12", "", "4", "1", "", "", ""), "0,00", ""},
        // Per metre, reverse: 216,550 m × 100,5 = 21763,275, half a kopeck
        // up; VAT 10 %: 2176328 / 11 = 197848 kopecks exactly.
        {Line("12", "", "1000", "", "100,5", "", "10"), "21763,28", "1978,48"},
        // Per metre, forward: 12 m × 3 = 36 m × 2,50 = 90; VAT 22 %: 9000 ×
        // 22 / 122 = 1622,95… kopecks.
        {Line("12", "3", "", "", "2,50", "", "22"), "90,00", "16,23"},
        {Line("1,5e1", "3", "", "", "2", "", "22"), "90,00", "16,23"},
        // Per piece, forward: 3 × 999,99; VAT 22 %: 6599934 / 122 = 54097,8…
        {Line("12", "3", "", "", "", "999,99", "22"), "2999,97", "540,98"},
        {Line("12", "", "", "", "", "999,99", ""), "999,99", ""},
        // Per piece, reverse: the 18 whole pieces; VAT 39599604 / 122 = 324586,9…
        {Line("12", "", "1000", "", "", "999,99", "22"), "17999,82", "3245,87"},
        // VAT 0 is a VAT of 0; none is no VAT.
        {Line("12", "3", "", "", "", "100", "0"), "300,00", "0,00"},
        {Line("12", "3", "", "", "", "100", "0,0"), "300,00", "0,00"},
        // 20 %: the VAT is a sixth; 123 / 6 = 20,5 kopecks, half up.
        {Line("12", "", "", "", "", "1,23", "20"), "1,23", "0,21"},
        {Line("12", "", "", "", "", "1,22", "20"), "1,22", "0,20"},
        // 99,99 %: 10000 × 9999 / 19999 = 4999,75 kopecks.
        {Line("12", "", "", "", "", "100", "99,99"), "100,00", "50,00"},
        // A price as spreadsheets write it: a point, trailing zeros, an
        // exponent; 0 costs nothing.
        {Line("12", "3", "", "", "", "1500.5", ""), "4501,50", ""},
        {Line("12", "3", "", "", "", "1,000", ""), "3,00", ""},
        {Line("12", "3", "", "", "", "1,2345e2", ""), "370,35", ""},
        {Line("12", "3", "", "", "", " 7 ", ""), "21,00", ""},
        {Line("12", "3", "", "", "", "0", "20"), "0,00", "0,00"},
        // Typed to 38 digits: the product is exact, rounded once. 0,5 m −
        // 2·10^-38 at 1 kopeck a metre, and 20 kg − 10^-36 at 0,25 a tonne,
        // are just below half a kopeck.
        {Line("0,024" + std::string(36, '9'), "20", "", "", "0,01", "", ""), "0,00", ""},
        {Line("12", "", "19," + std::string(36, '9'), "0,25", "", "", ""), "0,00", ""},
        {Line("12", "", "20," + std::string(35, '0') + "1", "0,25", "", "", ""), "0,01", ""},
        // The most a line may cost.
        {Line("12", "", "", "", "", "999999999999999,99", "20"), "999999999999999,99", "166666666666666,67"},
    };
    for (const auto &c : cases) {
        const LineResult result = ComputeLine(LineOf(c.cells));
        EXPECT_EQ("", MessageOf(result)) << Where(c.cells);
        EXPECT_EQ(c.cost, ResultText(Column::Cost, result, ",")) << Where(c.cells);
        EXPECT_EQ(c.vat, ResultText(Column::CostVat, result, ",")) << Where(c.cells);
    }
}

TEST(OrderCostWorked, BadPricesAndRatesFailTheLine)
{
    const std::string twoPrices =
        std::string(ColumnName(Column::PricePerTonne)) + ", " + std::string(ColumnName(Column::PricePerPiece));
    const std::string threePrices = std::string(ColumnName(Column::PricePerTonne)) + ", " +
        std::string(ColumnName(Column::PricePerMetre)) + ", " + std::string(ColumnName(Column::PricePerPiece));
    const struct {
        Cells cells;
        Column column;
        std::string message;
    } cases[] = {
        {Line("12", "3", "", "1,001", "", "", ""), Column::PricePerTonne, std::string(kPriceKopecks)},
        {Line("12", "3", "", "", "", "1,0010", ""), Column::PricePerPiece, std::string(kPriceKopecks)},
        {Line("12", "3", "", "", "", "1e-3", ""), Column::PricePerPiece, std::string(kPriceKopecks)},
        // Decimals past a 128-bit number's digits, or past the smallest
        // fraction kept, are decimals all the same.
        {Line("12", "3", "", "", "", "1,0000000000000000000000000000000000000001", ""), Column::PricePerPiece,
            std::string(kPriceKopecks)},
        {Line("12", "3", "", "", "", "1e-70", ""), Column::PricePerPiece, std::string(kPriceKopecks)},
        {Line("12", "3", "", "", "-5", "", ""), Column::PricePerMetre, std::string(kNegativePrice)},
        {Line("12", "3", "", "", "", "-0,01", ""), Column::PricePerPiece, std::string(kNegativePrice)},
        {Line("12", "3", "", "x", "", "", ""), Column::PricePerTonne, std::string(kPriceSyntax)},
        {Line("12", "3", "", "5 руб", "", "", ""), Column::PricePerTonne, std::string(kPriceSyntax)},
        {Line("12", "3", "", "1 500", "", "", ""), Column::PricePerTonne, std::string(kPriceSyntax)},
        {Line("12", "3", "", "1,2,3", "", "", ""), Column::PricePerTonne, std::string(kPriceSyntax)},
        {Line("12", "3", "", "e5", "", "", ""), Column::PricePerTonne, std::string(kPriceSyntax)},
        {Line("12", "3", "", "1e", "", "", ""), Column::PricePerTonne, std::string(kPriceSyntax)},
        // One price a line: the second filled is at fault, all are named.
        {Line("12", "3", "", "100", "", "5", ""), Column::PricePerPiece, std::string(kTwoPrices) + twoPrices},
        {Line("12", "3", "", "100", "1", "5", ""), Column::PricePerMetre, std::string(kTwoPrices) + threePrices},
        // Nothing to price: no length, so no mass, no metres; a reverse line
        // without a piece length has no whole pieces.
        {Line("", "3", "", "100", "", "", ""), Column::PricePerTonne, std::string(kNoMassForPrice)},
        {Line("", "3", "", "", "100", "", ""), Column::PricePerMetre, std::string(kNoMetresForPrice)},
        {Line("", "", "1000", "", "", "100", ""), Column::PricePerPiece, std::string(kNoPiecesForPrice)},
        // Absurd magnitudes: a clean failure, never an overflow.
        {Line("12", "3", "", "1e400", "", "", ""), Column::PricePerTonne, std::string(kCostOverOrderLimit)},
        {Line("12", "3", "", "1" + std::string(400, '0'), "", "", ""), Column::PricePerTonne,
            std::string(kCostOverOrderLimit)},
        {Line("12", "", "", "", "", "1000000000000000", ""), Column::PricePerPiece, std::string(kCostOverOrderLimit)},
        {Line("12", "2", "", "", "", "999999999999999,99", ""), Column::PricePerPiece,
            std::string(kCostOverOrderLimit)},
        {Line("12", "1000000000", "", "", "", "1000000", ""), Column::PricePerPiece, std::string(kCostOverOrderLimit)},
        {Line("12", "3", "", "", "", "1", "x"), Column::Vat, std::string(kVatSyntax)},
        {Line("12", "3", "", "", "", "1", "20 %"), Column::Vat, std::string(kVatSyntax)},
        {Line("12", "3", "", "", "", "1", "-1"), Column::Vat, std::string(kNegativeVat)},
        {Line("12", "3", "", "", "", "1", "100"), Column::Vat, std::string(kVatTooHigh)},
        {Line("12", "3", "", "", "", "1", "1e400"), Column::Vat, std::string(kVatTooHigh)},
        // Negative however large.
        {Line("12", "3", "", "-1e400", "", "", ""), Column::PricePerTonne, std::string(kNegativePrice)},
        {Line("12", "3", "", "", "", "1", "-1e400"), Column::Vat, std::string(kNegativeVat)},
        // A bad rate fails a line with no price too.
        {Line("12", "3", "", "", "", "", "-1"), Column::Vat, std::string(kNegativeVat)},
    };
    for (const auto &c : cases) {
        const LineResult result = ComputeLine(LineOf(c.cells));
        EXPECT_EQ(std::string(ColumnName(c.column)) + ": " + c.message, MessageOf(result)) << Where(c.cells);
        EXPECT_FALSE(result.cost.has_value()) << Where(c.cells);
        EXPECT_EQ("", ResultText(Column::Cost, result, ",")) << Where(c.cells);
    }
}

// An order's total reaching 10^15 roubles fails the line that takes it
// there; the total stays the sum of the lines before.
TEST(OrderCostWorked, TheOrderStaysBelowItsLimit)
{
    Totals totals;
    LineResult first = ComputeLine(LineOf(Line("12", "", "", "", "", "999999999999999", "20")));
    LineResult second = ComputeLine(LineOf(Line("12", "", "", "", "", "1", "20")));
    LineResult third = ComputeLine(LineOf(Line("12", "", "", "", "", "0,99", "20")));
    totals.Add(first);
    totals.Add(second);
    totals.Add(third);
    EXPECT_TRUE(first.Ok());
    EXPECT_EQ(
        std::string(ColumnName(Column::PricePerPiece)) + ": " + std::string(kCostOverOrderLimit), MessageOf(second));
    EXPECT_TRUE(third.Ok());
    EXPECT_EQ("999999999999999,99", totals.CostText(","));
    // 999999999999999 / 6 = 166666666666666,50 and 0,99 / 6 = 0,165.
    EXPECT_EQ("166666666666666,67", totals.CostVatText(","));
    EXPECT_EQ(2, totals.computed);
    EXPECT_EQ(1, totals.failed);
}

// A mass typed in tonnes (the page's mass to length) is priced as the same
// mass in kilograms: 1,5 t at 85000 a tonne, 1500 kg likewise.
TEST(OrderCostWorked, AMassInTonnesCostsAsItsKilograms)
{
    const LineResult tonnes = ComputeLine(LineOf(Line("12", "", "1,5", "85000", "", "", "")), MassUnit::Tonnes);
    const LineResult kilograms = ComputeLine(LineOf(Line("12", "", "1500", "85000", "", "", "")));
    ASSERT_TRUE(tonnes.Ok()) << MessageOf(tonnes);
    EXPECT_EQ("127500,00", ResultText(Column::Cost, tonnes, ","));
    EXPECT_EQ(ResultText(Column::Cost, kilograms, ","), ResultText(Column::Cost, tonnes, ","));
}

// 100,000 lines of a few kopeck-exact costs: the total is the integer sum of
// the lines' kopecks, where adding the roubles in binary floating point, as a
// spreadsheet would with no rounding, ends kopecks away.
TEST(OrderCostWorked, ALargeOrderTotalsExactly)
{
    const char *prices[] = {"1234567890,13", "0,07", "98765432,11", "19,99", "333333333,33"};
    std::vector<LineResult> lines;
    for (const char *price : prices)
        lines.push_back(ComputeLine(LineOf(Line("12", "", "", "", "", price, "20"))));
    Totals totals;
    Kopecks cost = 0, vat = 0;
    double roubles = 0;
    constexpr int kLines = 100000;
    for (int i = 0; i < kLines; ++i) {
        LineResult line = lines[static_cast<std::size_t>(i) % lines.size()];
        ASSERT_TRUE(line.Ok()) << MessageOf(line);
        cost += *line.cost;
        vat += *line.costVat;
        roubles += static_cast<double>(*line.cost) / 100;
        totals.Add(line);
    }
    // By hand: 20,000 × (123456789013 + 7 + 9876543211 + 1999 + 33333333333)
    // kopecks.
    EXPECT_EQ(20000 * (123456789013LL + 7 + 9876543211LL + 1999 + 33333333333LL), cost);
    EXPECT_EQ(cost, totals.cost);
    EXPECT_EQ(vat, totals.costVat);
    EXPECT_EQ("33333333512600,00", totals.CostText(","));
    char drifted[64];
    std::snprintf(drifted, sizeof drifted, "%.2f", roubles);
    EXPECT_NE(totals.CostText("."), drifted);
}

std::string Decimals(Random &random, std::uint32_t most, std::uint32_t decimals)
{
    std::string text = std::to_string(random.Below(most));
    const std::uint32_t count = random.Below(decimals + 1);
    if (count > 0) {
        text += random.OneIn(2) ? "," : ".";
        for (std::uint32_t i = 0; i < count; ++i)
            text += static_cast<char>('0' + random.Below(10));
    }
    return text;
}

const Column kPrices[] = {Column::PricePerTonne, Column::PricePerMetre, Column::PricePerPiece};

// A pipe that computes, bought forward (length, pieces) or by mass, at one
// price of 0 to 10^7 roubles with up to 2 decimals, with or without VAT.
OrderLine RandomPricedLine(Random &random)
{
    static const Cells pipes[] = {
        {"1", "1", "57", "", "3,5"},
        {"круглая", "12Х18Н10Т", "108", "", "4"},
        {"2", "1", "60", "40", "3"},
        {"3", "медь", "50", "", "4"},
        {"1", "дюралюминий", "20", "", "2"},
    };
    OrderLine line = LineOf(pipes[random.Below(std::size(pipes))]);
    line.length = random.OneIn(10) ? "" : Decimals(random, 13, 3);
    if (random.OneIn(3))
        line.mass = Decimals(random, random.OneIn(2) ? 100 : 100000, 3);
    else if (!random.OneIn(3))
        line.pieces = std::to_string(1 + random.Below(random.OneIn(2) ? 10 : 100000));
    line.Of(kPrices[random.Below(3)]) = Decimals(random, random.OneIn(2) ? 10000 : 10000000, 2);
    if (!random.OneIn(4))
        line.vat = random.OneIn(4) ? Decimals(random, 100, 3) : random.Pick({"0", "10", "20", "22", "18"});
    return line;
}

// The same line with a price one kopeck higher.
OrderLine DearerLine(OrderLine line)
{
    for (Column column : kPrices) {
        std::string &cell = line.Of(column);
        if (cell.empty())
            continue;
        const DecimalRead read = ReadDecimal(cell);
        const Kopecks kopecks = *CostOf(read.value, ReadDecimal("1").value) + 1;
        cell = KopecksText(kopecks, ",");
    }
    return line;
}

// The same line buying more: one more piece, or one more kilogram.
OrderLine LargerLine(OrderLine line)
{
    if (!line.mass.empty())
        line.mass = KopecksText(*CostOf(ReadDecimal(line.mass).value, ReadDecimal("1").value) + 100, ",");
    else
        line.pieces = std::to_string(line.pieces.empty() ? 2 : std::stoull(line.pieces) + 1);
    return line;
}

// Roubles, a separator and two decimals, as kopecks; -1 for any other text.
Kopecks KopecksOf(const std::string &text)
{
    if (text.size() < 4)
        return -1;
    const std::size_t separator = text.size() - 3;
    if (text[separator] != ',' && text[separator] != '.')
        return -1;
    std::string digits = text;
    digits.erase(separator, 1);
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoll(digits);
}

TEST(OrderCostProperty, RandomOrdersAddUpToTheKopeck)
{
    Random random(20261218);
    constexpr int kOrders = 40;
    int priced = 0, withVat = 0, failed = 0, reverse = 0;
    for (int order = 0; order < kOrders; ++order) {
        Totals totals;
        Kopecks cost = 0, vat = 0;
        const int lines = 1 + static_cast<int>(random.Below(200));
        for (int i = 0; i < lines; ++i) {
            const OrderLine line = RandomPricedLine(random);
            const std::string where = "order " + std::to_string(order) + " line " + std::to_string(i) + ": " +
                Where(testing::InputCells(line)) + line.pricePerTonne + "|" + line.pricePerMetre + "|" +
                line.pricePerPiece + "|" + line.vat;
            LineResult result = ComputeLine(line);
            totals.Add(result);
            if (!result.Ok()) {
                EXPECT_FALSE(result.cost.has_value()) << where;
                ++failed;
                continue;
            }
            ASSERT_TRUE(result.cost.has_value()) << where;
            ++priced;
            reverse += result.direction == Direction::Reverse;
            cost += *result.cost;
            vat += result.costVat.value_or(0);
            // Every money text reads back to its kopecks, with either
            // separator.
            EXPECT_EQ(*result.cost, KopecksOf(ResultText(Column::Cost, result, ","))) << where;
            EXPECT_EQ(*result.cost, KopecksOf(ResultText(Column::Cost, result, "."))) << where;
            EXPECT_EQ(line.vat.empty(), !result.costVat.has_value()) << where;
            if (result.costVat) {
                ++withVat;
                EXPECT_EQ(*result.costVat, KopecksOf(ResultText(Column::CostVat, result, ","))) << where;
                EXPECT_LE(0, *result.costVat) << where;
                EXPECT_LE(*result.costVat, *result.cost) << where;
                // Below 100 %, the VAT is at most half the cost (rounded up).
                EXPECT_LE(2 * *result.costVat, *result.cost + 1) << where;
            }
            // Per piece forward: pieces × price in whole kopecks, exactly.
            if (!line.pricePerPiece.empty() && result.direction == Direction::Forward) {
                const Kopecks each = *CostOf(ReadDecimal(line.pricePerPiece).value, ReadDecimal("1").value);
                const Kopecks pieces = line.pieces.empty() ? 1 : std::stoll(line.pieces);
                EXPECT_EQ(each * pieces, *result.cost) << where;
            }
            // Monotone in the price and in what is bought.
            for (const OrderLine &more : {DearerLine(line), LargerLine(line)}) {
                const LineResult larger = ComputeLine(more);
                if (larger.Ok()) {
                    EXPECT_LE(*result.cost, *larger.cost) << where << " against " << Where(testing::InputCells(more));
                }
            }
        }
        EXPECT_EQ(cost, totals.cost) << "order " << order;
        EXPECT_EQ(vat, totals.costVat) << "order " << order;
        EXPECT_EQ(KopecksText(cost, ","), totals.CostText(",")) << "order " << order;
        EXPECT_EQ(KopecksText(vat, "."), totals.CostVatText(".")) << "order " << order;
    }
    // The random orders reach every branch often enough to mean something.
    EXPECT_GT(priced, 2000);
    EXPECT_GT(withVat, priced / 2);
    EXPECT_GT(reverse, priced / 5);
    EXPECT_GT(failed, 50);
}

TEST(Money, ReadDecimalIsExact)
{
    const struct {
        const char *text;
        DecimalStatus status;
        Decimal::Digits digits;
        int scale;
    } cases[] = {
        {"1,5e3", DecimalStatus::Ok, 1500, 0},
        {"1.5E-3", DecimalStatus::Ok, 15, 4},
        {"15e+0", DecimalStatus::Ok, 15, 0},
        {"100,50", DecimalStatus::Ok, 10050, 2},
        {",5", DecimalStatus::Ok, 5, 1},
        {"5,", DecimalStatus::Ok, 5, 0},
        {"0e400", DecimalStatus::Ok, 0, 0},
        {"-0", DecimalStatus::Ok, 0, 0},
        {"3e38", DecimalStatus::Ok, Decimal::Digits{30000000000000000} * 10000000000000000000U * 1000, 0},
        {"4e38", DecimalStatus::Overflow, 0, 0},
        {"1e39", DecimalStatus::Overflow, 0, 0},
        {"1e400", DecimalStatus::Overflow, 0, 0},
        {"1e99999999999999999999", DecimalStatus::Overflow, 0, 0},
        {"-1", DecimalStatus::Negative, 0, 0},
        {"", DecimalStatus::Syntax, 0, 0},
        {"e3", DecimalStatus::Syntax, 0, 0},
        {"1e+", DecimalStatus::Syntax, 0, 0},
        {"1,5,", DecimalStatus::Syntax, 0, 0},
        {"1e3,5", DecimalStatus::Syntax, 0, 0},
        {"--1", DecimalStatus::Syntax, 0, 0},
        {"١", DecimalStatus::Syntax, 0, 0},
    };
    for (const auto &c : cases) {
        const DecimalRead read = ReadDecimal(c.text);
        EXPECT_EQ(c.status, read.status) << c.text;
        if (c.status == DecimalStatus::Ok) {
            EXPECT_TRUE(read.value.digits == c.digits) << c.text;
            EXPECT_EQ(c.scale, read.value.scale) << c.text;
        }
    }
    // 38 digits fit 128 bits, the 39th does not.
    const std::string digits38(38, '9');
    const DecimalRead most = ReadDecimal(digits38);
    ASSERT_EQ(DecimalStatus::Ok, most.status);
    Decimal::Digits nines = 0;
    for (int i = 0; i < 38; ++i)
        nines = nines * 10 + 9;
    EXPECT_TRUE(most.value.digits == nines);
    EXPECT_EQ(DecimalStatus::Overflow, ReadDecimal(digits38 + "9").status);
    EXPECT_EQ(DecimalStatus::Ok, ReadDecimal("0," + digits38 + "9").status);
    EXPECT_EQ(2, DecimalsOf(ReadDecimal("100,0500").value));
    EXPECT_EQ(0, DecimalsOf(ReadDecimal("100,000").value));
    EXPECT_EQ(0, DecimalsOf(ReadDecimal("1e2").value));
}

Decimal D(const std::string &text)
{
    const DecimalRead read = ReadDecimal(text);
    EXPECT_EQ(DecimalStatus::Ok, read.status) << text;
    return read.value;
}

TEST(Money, CostOfRoundsOnceHalfAwayFromZero)
{
    const struct {
        std::string quantity, price;
        std::optional<Kopecks> kopecks;
    } cases[] = {
        {"0,005", "1", 1},
        {"0,0049" + std::string(34, '9'), "1", 0},
        {"16,624", "85000", 141304000},
        // Digits past 128 bits in the product: the quantity's 38 digits times
        // the price's must still round once, on the exact product
        // (0,02 − 10^-39) × 0,25 is below half a kopeck.
        {"0,01" + std::string(37, '9'), "0,25", 0},
        {"0,01" + std::string(37, '9'), "25", 50},
        {"0,02" + std::string(36, '0') + "1", "0,25", 1},
        {"1" + std::string(16, '0'), "0,01", 10000000000000000},
        {"99999999999999999", "0,01", 99999999999999999},
        {"1" + std::string(17, '0'), "0,01", std::nullopt},
        {"1" + std::string(37, '0'), std::string(37, '9'), std::nullopt},
        {"0," + std::string(37, '0') + "1", "1" + std::string(37, '0'), 10},
        {"0", "1" + std::string(37, '0'), 0},
    };
    for (const auto &c : cases) {
        const std::optional<Kopecks> kopecks = CostOf(D(c.quantity), D(c.price));
        EXPECT_EQ(c.kopecks, kopecks) << c.quantity << " × " << c.price;
    }
}

TEST(Money, VatInIsExact)
{
    const struct {
        Kopecks cost;
        std::string rate;
        Kopecks vat;
    } cases[] = {
        {12000, "20", 2000},
        {123, "20", 21},
        {3, "20", 1},
        {2, "20", 0},
        {100, "0", 0},
        {0, "20", 0},
        {12200, "22", 2200},
        {11000, "10", 1000},
        // A rate's seventh decimal counts on a large cost: 10^15 × 20,0000001
        // / 120,0000001 = 166666667361111,1… kopecks (166666666666667 with
        // the rate cut to 20).
        {1000000000000000, "20,0000001", 166666667361111},
        // Just below 100 %: just below half of an odd number of kopecks.
        {99999999999999999, "99,999999999999999999", 49999999999999999},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.vat, VatIn(c.cost, D(c.rate))) << c.cost << " at " << c.rate;
}

TEST(Money, KopecksText)
{
    EXPECT_EQ("0,00", KopecksText(0, ","));
    EXPECT_EQ("0.05", KopecksText(5, "."));
    EXPECT_EQ("1413040,00", KopecksText(141304000, ","));
    EXPECT_EQ("999999999999999,99", KopecksText(kMoneyLimit - 1, ","));
}

}  // namespace
}  // namespace truba::orders
