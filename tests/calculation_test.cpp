#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/calculation.h"
#include "engine/input_text.h"
#include "engine/pipe_mass.h"
#include "engine/pipe_shapes.h"
#include "number/number_text.h"

using namespace truba::number;
using namespace truba::engine;

namespace {

const std::string kNoType = "Выберите тип трубы из списка !";
const std::string kNegativeSize = "Размер не может быть отрицательным !";
const std::string kNegativeWall = "Стенка не может быть отрицательной !";
const std::string kNegativeLength = "Длина не может быть отрицательной !";
const std::string kWallOverDiameter = "Стенка не может быть больше половины диаметра !";
const std::string kWallOverHeight = "Стенка не может быть больше половины высоты!";
const std::string kSizeNotANumber = "Синтаксическая ошибка ввода!\r\n\r\nВозможно в строке ввода НЕ число.";

CalcRequest Request(int type, const char *a, const char *b, const char *wall, const char *length)
{
    CalcRequest request;
    request.type = PipeTypeOfRow(type);
    request.a = a;
    request.b = b;
    request.wall = wall;
    request.length = length;
    return request;
}

// An input error names its field and message and writes no result.
void ExpectInputError(const CalcOutcome &outcome, InputField field, const std::string &message)
{
    EXPECT_EQ(CalcFailure::InputError, outcome.failure);
    EXPECT_EQ(field, outcome.field);
    EXPECT_EQ(message, outcome.message);
    EXPECT_EQ("", outcome.massPerMetre);
    EXPECT_FALSE(outcome.totalMass);
}

// With no row of the type list selected there is no pipe to compute: the type
// is checked before any field, so nothing else is reported or cleared.
TEST(CalculateTest, NoTypeIsAnInputErrorBeforeAnyField)
{
    struct Case {
        int type;
        const char *a, *b, *wall, *length;
    };
    const Case cases[] = {
        {-1, "57", "", "3.5", "2"}, {-1, "abc", "x", "-1", "abc"},  // every field wrong as well
        {kPipeTypeCount, "57", "", "3.5", ""}, {INT_MIN, "57", "", "3.5", ""},
        {INT_MAX, "1e5000", "", "3.5", ""},  // not even an overflow
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        ExpectInputError(Calculate(Request(c.type, c.a, c.b, c.wall, c.length)), InputField::Type, kNoType);
    }
}

// A negative number is rejected as soon as its field is read, before the
// checks that follow it; minus zero is zero.
TEST(CalculateTest, NegativeNumbersAreRejectedWhereTheyAreRead)
{
    struct Case {
        int type;
        const char *a, *b, *wall, *length;
        InputField field;
        const std::string &message;
    };
    const Case cases[] = {
        {0, "-10", "", "1", "", InputField::A, kNegativeSize},
        {0, "-10", "", "abc", "abc", InputField::A, kNegativeSize},  // before the wall's syntax
        {2, "-10", "", "-20", "", InputField::A, kNegativeSize},
        {1, "-40", "20", "2", "", InputField::A, kNegativeSize},
        {1, "40", "-20", "2", "", InputField::B, kNegativeSize},
        {1, "40", "-20", "abc", "", InputField::B, kNegativeSize},
        {1, "-40", "abc", "2", "", InputField::A, kNegativeSize},  // A is read first
        {1, "40", "abc", "-2", "", InputField::B, kSizeNotANumber},
        {0, "10", "", "-1", "", InputField::Wall, kNegativeWall},
        {0, "10", "", "-1e-3", "abc", InputField::Wall, kNegativeWall},  // before the length
        {2, "0", "", "-1", "", InputField::Wall, kNegativeWall},         // before the wall test
        {0, "57", "", "3.5", "-2", InputField::Length, kNegativeLength},
        {0, "57", "", "3.5", "-0.001", InputField::Length, kNegativeLength},
        {0, "57", "", "5e1", "-2", InputField::Wall, kWallOverDiameter},  // the wall test comes first
        {1, "10", "-0", "0", "", InputField::Wall, kWallOverHeight},      // minus zero is zero
        {0, "-0.0", "", "0", "", InputField::Wall, kWallOverDiameter},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " / " + c.wall + " / " + c.length);
        ExpectInputError(Calculate(Request(c.type, c.a, c.b, c.wall, c.length)), c.field, c.message);
    }
}

TEST(CalculateTest, ZeroAndMinusZeroStayValid)
{
    struct Case {
        int type;
        const char *a, *b, *wall, *length;
        const char *perMetre;
        bool total;
        const char *totalMass;
    };
    const Case cases[] = {
        {0, "57", "", "0", "", "0.0000", false, ""},
        {0, "57", "", "-0", "", "0.0000", false, ""},
        {0, "57", "", "3.5", "-0", "4.62", false, ""},
        {0, "57", "", "3.5", "-0.0", "4.62", false, ""},
        {0, "57", "", "3.5", "0", "4.62", false, ""},
        {0, "57", "", "-1e-6000", "", "0.0000", false, ""},  // a negative below the range reads as minus zero
        {1, "40", "20", "-0", "2", "0.0000", true, "0.00"},
        {2, "50", "", "4", "1", "5.56", true, "5.56"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " / " + c.wall + " / " + c.length);
        const CalcOutcome outcome = Calculate(Request(c.type, c.a, c.b, c.wall, c.length));
        ASSERT_EQ(CalcFailure::None, outcome.failure) << outcome.message;
        EXPECT_EQ(c.perMetre, outcome.massPerMetre);
        ASSERT_EQ(c.total, outcome.totalMass.has_value());
        if (c.total) {
            EXPECT_EQ(c.totalMass, *outcome.totalMass);
        }
    }
}

// The fields show the texts Calculate read, whatever its outcome: each one's
// first comma a point.
TEST(CalculateTest, HandsBackTheRewrittenFieldTexts)
{
    struct Case {
        int type;
        const char *a, *b, *wall, *length;
        CalcFailure failure;
    };
    const Case cases[] = {
        {0, "57,5", "1,2", "3,5", "2,25", CalcFailure::None},
        {-1, "57,5", "", "3,5", "", CalcFailure::InputError},     // no type: before any field is read
        {1, "40,1,2", "20,5", "2", "", CalcFailure::InputError},  // a second comma stays
        {0, "1e5000", "", "3,5", "x,y", CalcFailure::Overflow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " / " + c.wall + " / " + c.length);
        const CalcOutcome outcome = Calculate(Request(c.type, c.a, c.b, c.wall, c.length));
        EXPECT_EQ(c.failure, outcome.failure);
        EXPECT_EQ(CommaToPoint(c.a), outcome.fields.a);
        EXPECT_EQ(CommaToPoint(c.b), outcome.fields.b);
        EXPECT_EQ(CommaToPoint(c.wall), outcome.fields.wall);
        EXPECT_EQ(CommaToPoint(c.length), outcome.fields.length);
    }
}

// The node the mass came from, handed on in the outcome, and only on success;
// the entry that takes a shape row gives what the type's row gives.
TEST(CalculateTest, SaysWhichNodeTheMassCameFrom)
{
    struct Case {
        int type;
        const char *a, *b, *wall, *length;
        const Node *node;
    };
    const Case cases[] = {
        {1, "60", "40", "3", "6", FindNode(60, 40, 3)},
        {1, "40", "60", "3", "", FindNode(60, 40, 3)},
        {1, "40", "40", "3", "", FindNode(40, 40, 3)},  // equal sides: the square table's
        {2, "50", "", "4", "", FindNode(50, 50, 4)},
        {2, "50", "", "4,0", "", FindNode(50, 50, 4)},  // the comma rewritten first
        {1, "61", "40", "3", "", nullptr},
        {0, "60", "40", "3", "", nullptr},   // a round pipe has no table
        {1, "60", "40", "30", "", nullptr},  // a failure has no node
        {1, "60", "40", "3", "1e5000", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " / " + c.wall + " / " + c.length);
        const CalcRequest request = Request(c.type, c.a, c.b, c.wall, c.length);
        const CalcOutcome outcome = Calculate(request);
        EXPECT_EQ(c.node, outcome.node);
        const CalcOutcome byRow = Calculate(*ShapeOf(request.type), {0, c.a, c.b, c.wall, c.length, "."});
        EXPECT_EQ(outcome.node, byRow.node);
        EXPECT_EQ(outcome.failure, byRow.failure);
        EXPECT_EQ(outcome.message, byRow.message);
        EXPECT_EQ(outcome.massPerMetre, byRow.massPerMetre);
        EXPECT_EQ(outcome.totalMass, byRow.totalMass);
    }
    EXPECT_NE(nullptr, FindNode(60, 40, 3));
}

}  // namespace
