// Random order lines against Calculate: the order computes each line exactly
// as the window would, and a mass read back is split into pieces that fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculation.h"
#include "engine/input_text.h"
#include "engine/mass_text.h"
#include "engine/materials.h"
#include "number/extended.h"
#include "number/number_text.h"
#include "orders/order_line.h"
#include "orders/order_mass.h"
#include "orders_test_helpers.h"

namespace truba::orders {
namespace {

using number::Extended;
using namespace number::extended_literals;

// Sets both the number of iterations and the floors checked at the end, so those floors scale when
// it changes.
constexpr int kLines = 4000;

using testing::Random;

// The list must not be empty, because the index is drawn below its size.
std::string Pick(Random &random, const std::vector<std::string> &texts)
{
    return texts[random.Below(static_cast<std::uint32_t>(texts.size()))];
}

// A size, wall, length or mass as people type them, now and then wrong.
std::string NumberText(Random &random, std::uint32_t most)
{
    if (random.OneIn(12))
        return Pick(random, {"", "-1", "-0", "x", "1,2,3", "1e4000", "1e-4000", "0", " 7", "3..5", ",5", "1e3"});
    // The bound is exclusive: with most = 400 the whole part runs from 0 to 399, so the largest
    // text this path can build is 399 with four decimals of 9.
    std::string text = std::to_string(random.Below(most));
    if (!random.OneIn(3)) {
        text += random.OneIn(2) ? "," : ".";
        // Drawn once before the loop, so the digit count stays fixed while the digits themselves
        // draw from the same generator.
        const std::uint32_t decimals = 1 + random.Below(4);
        for (std::uint32_t i = 0; i < decimals; ++i)
            text += static_cast<char>('0' + random.Below(10));
    }
    return text;
}

// Every field draws from the one generator in this order, so adding, removing or moving a draw
// changes all later lines for the same seed.
OrderLine RandomLine(Random &random)
{
    OrderLine line;
    // Three of the nine choices name no pipe type: "0", the number past the last type, and the
    // empty cell.
    line.type = Pick(random,
        {"1", "2", "3", "круглая", "ПРЯМОУГОЛЬНАЯ", "квадратная", "0", std::to_string(engine::kPipeTypeCount + 1), ""});
    // Outside the one-in-20 bad cells, a material is given by number or by name. Numbers in a cell
    // start at 1 and table rows at 0, hence the 1 + before the draw.
    line.material = random.OneIn(20) ? Pick(random, {"0", "99", "сталь", ""})
        : random.OneIn(2)
        ? std::to_string(1 + random.Below(static_cast<std::uint32_t>(engine::kMaterialCount)))
        : std::string(engine::kMaterials[random.Below(static_cast<std::uint32_t>(engine::kMaterialCount))].name);
    line.a = NumberText(random, 400);
    line.b = NumberText(random, 300);
    // Half the walls stay below 8, so that thin walls turn up often beside the smaller sizes.
    line.wall = NumberText(random, random.OneIn(2) ? 8 : 30);
    line.length = random.OneIn(8) ? "" : NumberText(random, 13);
    line.pieces = random.OneIn(2) ? "" : Pick(random, {"1", "2", "10", "137", "1000000000", "0", "-1", "2,5", "x"});
    // An untouched mass stays empty, which makes the line a forward one; a filled mass makes it a
    // reverse one.
    if (random.OneIn(2))
        line.mass = NumberText(random, random.OneIn(2) ? 100 : 100000);
    return line;
}

// Calculate's message with its break, an empty line, made a space.
std::string OneLine(std::string_view message)
{
    std::string line;
    // The view shrinks past each break, 4 characters long, so every search starts at the unread
    // rest. "a\r\n\r\nb" becomes "a b", while a single "\r\n" would stay.
    for (std::size_t at = message.find("\r\n\r\n"); at != std::string_view::npos; at = message.find("\r\n\r\n")) {
        line.append(message.substr(0, at)) += ' ';
        message.remove_prefix(at + 4);
    }
    return line.append(message);
}

Extended Read(const std::string &text)
{
    // Accepts either decimal separator. The check below does not stop the test, so after a failed
    // read the returned value is still used.
    const number::ReadResult read = number::ReadNumber(engine::CommaToPoint(text));
    EXPECT_EQ(number::ReadStatus::Ok, read.status) << text;
    return read.value;
}

Extended Abs(Extended value)
{
    return value < 0 ? -value : value;
}

// Half a unit of the last place FormatTotalMass keeps, with a margin for the
// 18-digit step before it.
Extended TotalMassSlack(Extended value)
{
    // The tier follows the written value: 5.25 allows 0.005, 250 allows 0.05 and 2500 allows 0.5.
    return (value < 10 ? 0.005_ext : value < 1000 ? 0.05_ext : 0.5_ext) + value * 1e-15_ext;
}

TEST(OrderLineProperty, RandomLinesAgreeWithCalculate)
{
    // A fixed seed gives the same lines on every run, so the index in a failure message is enough
    // to find the line again.
    Random random(20240613);
    // Each iteration adds to exactly one of forward, reverse and failed; pieces counts a subset of
    // reverse.
    int forward = 0, reverse = 0, failed = 0, pieces = 0;
    for (int i = 0; i < kLines; ++i) {
        const OrderLine line = RandomLine(random);
        const std::string separator = random.OneIn(2) ? "," : ".";
        const testing::WrittenLine result = testing::Computed(line, separator);
        const std::string where = "line " + std::to_string(i) + ": " + line.type + "|" + line.material + "|" + line.a +
            "|" + line.b + "|" + line.wall + "|" + line.length + "|" + line.pieces + "|" + line.mass;
        // Checked before any failure is sorted out, so the direction must be right on failed lines
        // too.
        EXPECT_EQ(line.mass.empty() ? Direction::Forward : Direction::Reverse, result.direction) << where;

        const engine::PipeType type = ReadPipeType(line.type);
        const int material = ReadMaterial(line.material);
        if (type == engine::PipeType::None || material < 0) {
            EXPECT_FALSE(result.ok) << where;
            // The type takes precedence: a line with both cells wrong must report the type column.
            EXPECT_EQ(type == engine::PipeType::None ? Column::Type : Column::Material, result.failedColumn) << where;
            ++failed;
            continue;
        }
        engine::CalcRequest request;
        request.type = type;
        request.materialIndex = material;
        request.a = line.a;
        request.b = line.b;
        request.wall = line.wall;
        request.length = line.length;
        request.decimalSeparator = separator;
        const engine::CalcOutcome outcome = engine::Calculate(request);
        if (outcome.failure != engine::CalcFailure::None) {
            EXPECT_FALSE(result.ok) << where;
            const std::string expected = OneLine(outcome.message);
            // Only the end has to match, so the order may put its own text in front. The size test
            // comes first because the unsigned subtraction would wrap on a shorter message.
            EXPECT_TRUE(result.message.size() >= expected.size() &&
                result.message.compare(result.message.size() - expected.size(), expected.size(), expected) == 0)
                << where << "\n"
                << result.message << "\n"
                << expected;
            EXPECT_EQ(std::string::npos, result.message.find_first_of("\r\n")) << where;
            ++failed;
            continue;
        }
        if (!result.ok) {
            // Only the cells Calculate does not read may fail now, or a mass
            // of 1 metre or of a piece that no line holds.
            const std::string_view message = result.message;
            const bool overLimit = message.ends_with(kMassOverOrderLimit);
            // The limit itself is already too much: the checks below accept a mass equal to it as
            // over.
            const Extended limit(kOrderKgLimit);
            if (result.failedColumn == Column::A)
                EXPECT_TRUE(overLimit && !(outcome.massPerMetreValue < limit)) << where << ": " << message;
            else if (result.failedColumn == Column::Length)
                EXPECT_TRUE(overLimit && !(outcome.totalMassValue < limit)) << where << ": " << message;
            else
                EXPECT_TRUE(result.failedColumn == Column::Pieces || result.failedColumn == Column::Mass)
                    << where << ": " << message;
            ++failed;
            continue;
        }
        EXPECT_EQ(outcome.massPerMetre, result.massPerMetre) << where;
        // Without a total mass from Calculate, the piece mass must be empty.
        EXPECT_EQ(outcome.totalMass.value_or(""), result.pieceMass) << where;

        if (result.direction == Direction::Forward) {
            ++forward;
            // An empty count means one piece, so both cases must give a line mass identical to the
            // piece mass as text.
            if (line.pieces.empty() || line.pieces == "1") {
                EXPECT_EQ(result.pieceMass, result.lineMass) << where;
            }
            continue;
        }

        ++reverse;
        const Extended mass = Read(line.mass);
        const Extended perMetre = outcome.massPerMetreValue;
        // The metres are written with 3 decimals (up to 15 digits).
        const Extended metres = Read(result.metres);
        // Rounding to 3 decimals moves the length by at most 0.0005 m; at 2 kg per metre that is
        // 0.001 kg. The second term allows for the limited digits of large values.
        const Extended slack = 0.0005_ext * perMetre + mass * 1e-14_ext;
        EXPECT_TRUE(Abs(metres * perMetre - mass) <= slack) << where << ": " << result.metres;
        if (result.wholePieces.empty())
            continue;
        ++pieces;
        const Extended piece = outcome.totalMassValue;
        const Extended whole = Read(result.wholePieces);
        // Together with the next check this pins the count to the rounded-down quotient. For 10 kg
        // and 3 kg pieces only 3 passes: 9 fits and 12 does not. At exactly 9 kg, 2 fails because
        // a third piece still fits.
        EXPECT_TRUE(whole * piece <= mass) << where << ": " << result.wholePieces;
        EXPECT_TRUE((whole + 1) * piece > mass) << where << ": " << result.wholePieces;
        const Extended remainder = Read(result.remainderMass);
        // In that 10 kg example the remainder is 1 kg, with 0.005 kg of slack. The expected value
        // is computed from unrounded masses, so only the written remainder's rounding has to be
        // allowed for.
        EXPECT_TRUE(Abs(remainder - (mass - whole * piece)) <= TotalMassSlack(remainder))
            << where << ": " << result.remainderMass;
    }
    // The random lines reach every branch often enough to mean something.
    EXPECT_GT(forward, kLines / 10);
    // With 4000 lines, forward, reverse and failed must each exceed 400, and the split into pieces
    // 200.
    EXPECT_GT(reverse, kLines / 10);
    EXPECT_GT(pieces, kLines / 20);
    EXPECT_GT(failed, kLines / 10);
}

}  // namespace
}  // namespace truba::orders
