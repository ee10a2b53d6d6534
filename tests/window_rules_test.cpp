/*
 * Checks the small rules behind the window, each as a plain function from input to answer: which
 * pipe type a list row or a click on the picture selects, which results an edited input makes
 * stale, and which dates count as a Friday the 13th. Each test walks a table of inputs and
 * expected answers, and the trace names the row that failed.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ui/lockout.h"
#include "ui/result_clearing.h"
#include "ui/type_layouts.h"

using namespace truba::number;
using namespace truba::engine;
using namespace truba::ui;

namespace {

TEST(PipeTypeTest, RowsOutsideTheListAreNoType)
{
    // kPipeTypeCount is the first row past the end, so together with -1 it pins both edges of the
    // list; the two extremes guard against arithmetic on the row.
    const struct {
        int row;
        PipeType type;
    } cases[] = {
        {0, PipeType::Round},
        {1, PipeType::Rectangular},
        {2, PipeType::Square},
        {-1, PipeType::None},
        {kPipeTypeCount, PipeType::None},
        {INT_MIN, PipeType::None},
        {INT_MAX, PipeType::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(c.type, PipeTypeOfRow(c.row));
    }
    // No type means a null layout, so a caller must test the pointer before using it. The next two
    // lines dereference directly because their types are real.
    EXPECT_EQ(nullptr, LayoutOf(PipeType::None));
    EXPECT_TRUE(LayoutOf(PipeType::Rectangular)->showsSideB);
    EXPECT_FALSE(LayoutOf(PipeType::Square)->showsSideB);
}

// Both bounds of each drawing count; the separators and the columns beside
// them, and everything outside the picture, select nothing.
TEST(PipeTypeTest, SchemePictureSelectsByXWithBothBounds)
{
    // The drawings span 1 to 58, 61 to 161 and 164 to 227. Each bound is listed with its outer
    // neighbour, so shifting one by a single pixel fails a row.
    const struct {
        int x;
        PipeType type;
    } cases[] = {
        {-100, PipeType::None},
        {0, PipeType::None},
        {1, PipeType::Round},
        {58, PipeType::Round},
        {59, PipeType::None},
        {60, PipeType::None},
        {61, PipeType::Rectangular},
        {161, PipeType::Rectangular},
        {162, PipeType::None},
        {163, PipeType::None},
        {164, PipeType::Square},
        {227, PipeType::Square},
        {228, PipeType::None},
        {INT_MAX, PipeType::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(c.type, PipeTypeAtSchemeX(c.x));
    }
}

TEST(ResultClearingRuleTest, TheLengthGovernsOnlyTheTotal)
{
    // Every input but the length changes the mass of one metre, and with it the total.
    const struct {
        InputField input;
        bool perMetre, total;
    } cases[] = {
        {InputField::Type, true, true},
        {InputField::Material, true, true},
        {InputField::A, true, true},
        {InputField::B, true, true},
        {InputField::Wall, true, true},
        {InputField::Length, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.input));
        EXPECT_EQ(c.perMetre, ResultsStaleAfter(c.input).massPerMetre);
        EXPECT_EQ(c.total, ResultsStaleAfter(c.input).totalMass);
    }
}

// The weekday and the day number must both match: 13 December 2026 fails the first, the 18th the
// second and the 15th both.
TEST(LockoutRuleTest, OnlyAFridayThatFallsOnThe13th)
{
    const struct {
        int year;
        unsigned month, day;
        bool locked;
    } cases[] = {
        {2026, 2, 13, true}, {2026, 11, 13, true}, {1998, 11, 13, true}, {2000, 10, 13, true},
        {2026, 12, 13, false},                        // a Sunday
        {2026, 12, 18, false},                        // a Friday, not the 13th
        {2026, 12, 15, false}, {2026, 2, 30, false},  // no such date
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_EQ(c.locked, IsFriday13(c.year, c.month, c.day));
    }
}

}  // namespace
