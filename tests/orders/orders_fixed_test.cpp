// Worked order lines with every text pinned: the rule that gave the mass of
// 1 metre, a reverse line, messages of an order's own, and the totals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/calculation.h"
#include "engine/pipe_mass.h"
#include "engine/pipe_shapes.h"
#include "orders/order_line.h"
#include "orders_test_helpers.h"

namespace truba::orders {
namespace {

using testing::Cells;
using testing::Computed;
using testing::LineOf;
using testing::Written;
using testing::WrittenLine;

TEST(OrderLineWorked, RuleOfTheMassOfOneMetre)
{
    const struct {
        Cells cells;
        const char *separator;
        const char *massPerMetre;
        const char *pieceMass;
        const char *lineMass;
        const char *rule;
    } cases[] = {
        {{"круглая", "1", "57", "", "3,5", "12", "", ""}, ",", "4,62", "55,4", "55,4", "формула"},
        {{"1", "1", "57", "", "3.5", "12", "300", ""}, ".", "4.62", "55.4", "16624", "формула"},
        {{"2", "1", "60", "40", "3", "6", "10", ""}, ",", "4,30", "25,8", "258,0", "ГОСТ 8645-68 60x40x3"},
        // Sides in either order find the same standard size.
        {{"2", "1", "40", "60", "3", "6", "", ""}, ",", "4,30", "25,8", "25,8", "ГОСТ 8645-68 60x40x3"},
        {{"3", "1", "50", "", "4", "6", "", ""}, ",", "5,56", "33,4", "33,4", "ГОСТ 8639-82 50x50x4"},
        {{"2", "1", "20", "15", "1,5", "6", "", ""}, ",", "0,723", "4,34", "4,34", "ГОСТ 8645-68 20x15x1,5"},
        {{"2", "1", "20", "15", "1.5", "6", "", ""}, ".", "0.723", "4.34", "4.34", "ГОСТ 8645-68 20x15x1.5"},
        // Not a standard size, or not steel of the table: the formula.
        {{"2", "1", "61", "40", "3", "", "", ""}, ",", "4,35", "", "", "формула"},
    };
    for (const auto &c : cases) {
        const WrittenLine result = Computed(LineOf(c.cells), c.separator);
        const std::string where = c.cells[0] + " " + c.cells[2] + "x" + c.cells[3] + "x" + c.cells[4];
        EXPECT_TRUE(result.ok) << where << ": " << result.message;
        EXPECT_EQ(c.massPerMetre, result.massPerMetre) << where;
        EXPECT_EQ(c.pieceMass, result.pieceMass) << where;
        EXPECT_EQ(c.lineMass, result.lineMass) << where;
        EXPECT_EQ(c.rule, result.rule) << where;
    }
}

// 1000 kg of 57 × 3.5 in pieces of 12 m: 18 pieces of 55.41 kg (997.46 kg)
// and 2.54 kg, 0.550 m, over.
TEST(OrderLineWorked, MassBackToMetresAndPieces)
{
    const WrittenLine result = Computed(LineOf({"1", "1", "57", "", "3,5", "12", "", "1000"}), ",");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(Direction::Reverse, result.direction);
    EXPECT_EQ("4,62", result.massPerMetre);
    EXPECT_EQ("55,4", result.pieceMass);
    EXPECT_EQ("", result.lineMass);
    EXPECT_EQ("216,550", result.metres);
    EXPECT_EQ("18", result.wholePieces);
    EXPECT_EQ("0,550", result.remainderMetres);
    EXPECT_EQ("2,54", result.remainderMass);

    // Just below 10^18 pieces the count is still exact, in 18 digits (pieces
    // of 0.01 nm, as a line's mass stays below 10^8 kg).
    const WrittenLine most = Computed(LineOf({"1", "1", "57", "", "3,5", "1e-11", "", "4,6e7"}), ",");
    ASSERT_TRUE(most.ok) << most.message;
    EXPECT_EQ(18U, most.wholePieces.size()) << most.wholePieces;
    EXPECT_EQ(std::string::npos, most.wholePieces.find_first_not_of("0123456789")) << most.wholePieces;

    // No piece length: the metres alone.
    const WrittenLine noLength = Computed(LineOf({"1", "1", "57", "", "3,5", "", "", "1000"}), ",");
    ASSERT_TRUE(noLength.ok) << noLength.message;
    EXPECT_EQ("216,550", noLength.metres);
    EXPECT_EQ("", noLength.wholePieces);
    EXPECT_EQ("", noLength.remainderMass);
}

TEST(OrderLineWorked, MessagesNameTheirColumn)
{
    const struct {
        Cells cells;
        Column column;
        const char *message;
    } cases[] = {
        {{"5", "1", "57", "", "3", "", "", ""}, Column::Type,
            "Тип трубы: нет такого типа трубы; круглая, прямоугольная, квадратная, 1-3"},
        {{"1", "сталь", "57", "", "3", "", "", ""}, Column::Material,
            "Материал: нет такого материала в списке; его название или номер 1-27"},
        {{"1", "1", "x", "", "3", "", "", ""}, Column::A,
            "Размер A, мм: Синтаксическая ошибка ввода! Возможно в строке ввода НЕ число."},
        {{"1", "1", "57", "", "30", "", "", ""}, Column::Wall,
            "Стенка, мм: Стенка не может быть больше половины диаметра !"},
        {{"1", "1", "57", "", "3", "1", "0", ""}, Column::Pieces, "Штук: введите целое число штук от 1"},
        {{"1", "1", "57", "", "3", "1", "2,5", ""}, Column::Pieces, "Штук: введите целое число штук от 1"},
        {{"1", "1", "57", "", "3", "1", "", "-5"}, Column::Mass, "Масса, кг: Масса не может быть отрицательной !"},
        {{"1", "1", "57", "", "3", "1", "", "пять"}, Column::Mass, "Масса, кг: Синтаксическая ошибка ввода массы !"},
        {{"1", "1", "1", "", "0", "1", "", "5"}, Column::Mass,
            "Масса, кг: масса 1 метра равна нулю: длину по массе не найти"},
        {{"1", "1", "57", "", "3", "1", "", "1e5000"}, Column::Mass, "Масса, кг: Floating point overflow."},
        // 10^18 pieces and more: no exact count.
        {{"1", "1", "57", "", "3,5", "12", "", "1e30"}, Column::Mass, "Масса, кг: Floating point overflow."},
        {{"1", "1", "57", "", "3,5", "12", "", "5,6e19"}, Column::Mass, "Масса, кг: Floating point overflow."},
    };
    for (const auto &c : cases) {
        const WrittenLine result = Computed(LineOf(c.cells), ",");
        EXPECT_FALSE(result.ok) << c.message;
        EXPECT_EQ(c.column, result.failedColumn) << c.message;
        EXPECT_EQ(c.message, result.message);
        // A failed line writes no result, not even the texts it had made.
        for (const std::string *text : {&result.massPerMetre, &result.pieceMass, &result.lineMass, &result.metres,
                 &result.wholePieces, &result.remainderMetres, &result.remainderMass, &result.rule})
            EXPECT_EQ("", *text) << c.message;
        EXPECT_EQ(0, result.totalKg) << c.message;
    }
}

// An order holds less than 10^18 kg, as far as 18 digits hold whole
// kilograms: a line with a mass beyond fails at the cell that made it, and so
// does a line that would take the order's total there.
TEST(OrderLineWorked, MassesOfAnOrderStayBelowTheLimit)
{
    const std::string limit = ": масса в заказе должна быть меньше 10^18 кг";
    const struct {
        Cells cells;
        Column column;  // Count: the line computes
    } cases[] = {
        {{"1", "1", "1420", "", "20", "12", "1000000000", ""}, Column::Count},       // 8.3 * 10^12 kg
        {{"1", "1", "1420", "", "20", "1e14", "", ""}, Column::Count},               // a piece of 6.9 * 10^16 kg
        {{"1", "1", "1420", "", "20", "2e15", "", ""}, Column::Length},              // a piece of 1.4 * 10^18 kg
        {{"1", "1", "1420", "", "20", "1e14", "20", ""}, Column::Pieces},            // 1.4 * 10^18 kg
        {{"1", "1", "1e12", "", "1e11", "", "", ""}, Column::A},                     // 2.2 * 10^21 kg in a metre
        {{"1", "1", "57", "", "3,5", "", "", "999999999999999999"}, Column::Count},  // reverse
        {{"1", "1", "57", "", "3,5", "12", "", "1e18"}, Column::Mass},
        {{"1", "1", "57", "", "3,5", "", "", "1e4930"}, Column::Mass},
    };
    for (const auto &c : cases) {
        const WrittenLine result = Computed(LineOf(c.cells), ",");
        const std::string where =
            c.cells[2] + "x" + c.cells[4] + " " + c.cells[5] + " m " + c.cells[6] + " pieces " + c.cells[7] + " kg";
        if (c.column == Column::Count) {
            EXPECT_TRUE(result.ok) << where << ": " << result.message;
        } else {
            EXPECT_FALSE(result.ok) << where;
            EXPECT_EQ(std::string(ColumnName(c.column)) + limit, result.message) << where;
        }
    }

    // Lines that each fit, until one would take the total past the limit:
    // that line fails as a line too heavy on its own would, and adds nothing.
    Totals totals;
    for (const Cells &cells : std::vector<Cells>{{"1", "1", "57", "", "3,5", "", "", "6e17"},
             {"1", "1", "1420", "", "20", "1e14", "6", ""}, {"1", "1", "57", "", "3,5", "", "", "3e17"}}) {
        LineResult computed = ComputeLine(LineOf(cells));
        ASSERT_TRUE(computed.Ok()) << MessageOf(computed);
        totals.Add(computed);
        const WrittenLine result = Written(computed, ",");
        if (cells[7].empty()) {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(std::string(ColumnName(Column::Pieces)) + limit, result.message);
            EXPECT_TRUE(result.lineMass.empty());
        }
    }
    EXPECT_EQ(2, totals.computed);
    EXPECT_EQ(1, totals.failed);
    EXPECT_EQ("900000000000000000", totals.KgText(","));
    EXPECT_EQ("900000000000000,000", totals.TonnesText(","));
}

// Where the window turns to the exponent form, an order writes whole
// kilograms; below it, the window's own text.
TEST(OrderLineWorked, NoKilogramInTheExponentForm)
{
    // 100000 × 1000 mm (7850 kg/m³ · π · 1 m · 99 m: 2441488.73 kg/m); the
    // window shows 2,44149E6.
    const WrittenLine wide = Computed(LineOf({"1", "1", "100000", "", "1000", "", "", ""}), ",");
    ASSERT_TRUE(wide.ok) << wide.message;
    EXPECT_EQ("2441489", wide.massPerMetre);
    const WrittenLine pieces = Computed(LineOf({"1", "1", "1420", "", "20", "12", "12000", ""}), ",");
    ASSERT_TRUE(pieces.ok) << pieces.message;
    EXPECT_EQ("8286", pieces.pieceMass);
    EXPECT_EQ("99435177", pieces.lineMass);
}

// A shape with no table of standard sizes (an oval, A × B, its mass from a
// formula alone) is never labelled with a standard size, whatever its sizes:
// the rule is the mass computation's word, not the shape's side B.
TEST(OrderLineWorked, AShapeWithoutATableIsNeverLabelledWithOne)
{
    const engine::PipeShape oval(engine::PipeType::Rectangular, engine::SideB::Typed, engine::WallLimit::HalfOfB,
        engine::kWallOverHeight, [](int material, Extended a, Extended b, Extended wall) {
            return engine::ShapeMass{engine::RoundPipeMass(material, (a + b) / 2, wall), nullptr};
        });
    const engine::PipeShape &rectangular = *engine::ShapeOf(engine::PipeType::Rectangular);
    const engine::CalcInput input = {0, "60", "40", "3", "", ","};
    const engine::CalcOutcome asOval = engine::Calculate(oval, input);
    const engine::CalcOutcome asRectangle = engine::Calculate(rectangular, input);
    ASSERT_EQ(engine::CalcFailure::None, asOval.failure) << asOval.message;
    ASSERT_EQ(engine::CalcFailure::None, asRectangle.failure) << asRectangle.message;
    EXPECT_EQ("3,48", asOval.massPerMetre);
    EXPECT_EQ("формула", RuleOf(asOval.node, ","));
    EXPECT_EQ("4,30", asRectangle.massPerMetre);
    EXPECT_EQ("ГОСТ 8645-68 60x40x3", RuleOf(asRectangle.node, ","));
}

TEST(OrderLineWorked, TotalsInKilogramsAndTonnes)
{
    Totals totals;
    EXPECT_EQ("0,00", totals.KgText(","));
    EXPECT_EQ("0,000", totals.TonnesText(","));
    // 16624.4 kg forward, 1000 kg back, one line that failed and adds nothing.
    for (const Cells &cells : std::vector<Cells>{{"1", "1", "57", "", "3,5", "12", "300", ""},
             {"1", "1", "57", "", "3,5", "12", "", "1000"}, {"1", "1", "x", "", "3,5", "12", "", ""}}) {
        LineResult result = ComputeLine(LineOf(cells));
        totals.Add(result);
    }
    EXPECT_EQ(2, totals.computed);
    EXPECT_EQ(1, totals.failed);
    EXPECT_EQ("17624", totals.KgText(","));
    EXPECT_EQ("17,624", totals.TonnesText(","));
    EXPECT_EQ("17.624", totals.TonnesText("."));

    Totals small;
    LineResult line = ComputeLine(LineOf({"2", "1", "20", "15", "1,5", "6", "", ""}));
    small.Add(line);
    EXPECT_EQ("4,34", small.KgText(","));
    EXPECT_EQ("0,004", small.TonnesText(","));
}

// From 10^8 kg on the totals are whole kilograms, up to the order's limit;
// the tonnes are the same kilograms.
TEST(OrderLineWorked, LargeTotalsInWholeKilogramsAndTheSameTonnes)
{
    using namespace number::extended_literals;
    const struct {
        Extended kg;
        const char *kgText, *tonnesText;
    } cases[] = {
        {99999999.4_ext, "99999999", "99999,999"},
        {99999999.6_ext, "100000000", "100000,000"},  // the window: 1E8
        {21328851934.5_ext, "21328851935", "21328851,935"},
        {211879678000.4_ext, "211879678000", "211879678,000"},
        {Extended(2147483647) * Extended(99999999), "214748362552516353", "214748362552516,353"},
        {Extended(999999999999999999), "999999999999999999", "999999999999999,999"},
    };
    for (const auto &c : cases) {
        Totals totals;
        totals.kg = c.kg;
        EXPECT_EQ(c.kgText, totals.KgText(",")) << c.kg;
        EXPECT_EQ(c.tonnesText, totals.TonnesText(",")) << c.kg;
    }
}

}  // namespace
}  // namespace truba::orders
