/*
 * Prices one order line from whichever price cell is filled. PriceLine first reads the price and
 * the VAT rate, then finds the quantity for the unit of that price column, and then has the two
 * multiplied into kopecks. Quantities taken from results are read back from the text the result
 * columns write, not from the unrounded values. A failed check puts its message in the LineResult
 * and ends the pricing, so cost, price column and VAT are set only after the checks have passed.
 */
#include "orders/line_cost.h"

#include <array>
#include <optional>
#include <string>

#include "orders/order_columns.h"
#include "orders/trim.h"

namespace truba::orders {

namespace {

constexpr int kPriceDecimals = 2;
constexpr int kTonneScale = 3;           // kg to tonnes
constexpr std::uint64_t kMostVat = 100;  // per cent, not reached

enum class Unit { Tonne, Metre, Piece };

struct PriceColumn {
    Column column;
    Unit unit;
    std::string_view noQuantity;
};

// The order matters when several price cells are filled: the failure goes to the second filled
// column in this order.
constexpr std::array<PriceColumn, 3> kPriceColumns = {{
    {Column::PricePerTonne, Unit::Tonne, kNoMassForPrice},
    {Column::PricePerMetre, Unit::Metre, kNoMetresForPrice},
    {Column::PricePerPiece, Unit::Piece, kNoPiecesForPrice},
}};

// A result as the file writes it, read back exactly.
std::optional<Decimal> Shown(Column column, const LineResult &result)
{
    // ResultText gives an empty string for a failed line or an absent value, so call this only
    // while the result is still Ok.
    const std::string text = ResultText(column, result, ".");
    if (text.empty())
        return std::nullopt;
    const DecimalRead read = ReadDecimal(text);
    return read.status == DecimalStatus::Ok ? std::optional(read.value) : std::nullopt;
}

std::optional<Decimal> Typed(std::string_view cell)
{
    const DecimalRead read = ReadDecimal(cell);
    return read.status == DecimalStatus::Ok ? std::optional(read.value) : std::nullopt;
}

// What a price is multiplied by: an amount, times a whole number.
struct Quantity {
    Decimal amount;
    std::uint64_t times = 1;
};

std::optional<Quantity> QuantityOf(
    Unit unit, const LineResult &result, const LineView &line, std::uint64_t pieces, MassUnit massUnit)
{
    const bool reverse = result.direction == Direction::Reverse;
    switch (unit) {
    // Raising the scale by 3 divides by 1000 without touching the digits, so nothing is rounded:
    // 1234.5 kg is 12345 at scale 1, and becomes 12345 at scale 4, or 1.2345 t.
    case Unit::Tonne: {
        std::optional<Decimal> mass = reverse ? Typed(line.Of(Column::Mass)) : Shown(Column::LineMass, result);
        if (!mass)
            return std::nullopt;
        // The mass typed in tonnes is the quantity as it stands.
        if (!reverse || massUnit == MassUnit::Kilograms)
            mass->scale += kTonneScale;
        return Quantity{*mass};
    }
    case Unit::Metre:
        if (reverse) {
            const std::optional<Decimal> metres = Shown(Column::Metres, result);
            return metres ? std::optional(Quantity{*metres}) : std::nullopt;
        }
        if (line.Of(Column::Length).empty())
            return std::nullopt;
        // Length and pieces stay separate factors, so CostOf takes the exact product and rounds
        // only once.
        if (const std::optional<Decimal> length = Typed(line.Of(Column::Length)))
            return Quantity{*length, pieces};
        return std::nullopt;
    case Unit::Piece: {
        if (!reverse)
            return Quantity{Decimal{pieces, 0}};
        const std::optional<Decimal> whole = Shown(Column::WholePieces, result);
        return whole ? std::optional(Quantity{*whole}) : std::nullopt;
    }
    }
    // Each case returns, so this is reached only by a value outside the enum.
    return std::nullopt;
}

// The price a line gives, or its failure.
struct Price {
    // Points into kPriceColumns, which lives as long as the program; null means that no price was
    // typed.
    const PriceColumn *column = nullptr;
    Decimal value;
};

// True with a null column means the line has no price, which is no failure. False means the
// failure is already recorded in result.
bool ReadPrice(LineResult &result, const LineView &line, Price &price)
{
    std::string filled;
    const PriceColumn *second = nullptr;
    for (const PriceColumn &column : kPriceColumns) {
        if (Trim(line.Of(column.column)).empty())
            continue;
        // The loop goes on past the second filled cell so that the message names every filled
        // price column.
        filled += (filled.empty() ? "" : ", ") + std::string(ColumnName(column.column));
        if (price.column == nullptr)
            price.column = &column;
        else if (second == nullptr)
            second = &column;
    }
    if (second != nullptr) {
        result.Fail(second->column, std::string(kTwoPrices) + filled);
        return false;
    }
    if (price.column == nullptr)
        return true;
    const Column column = price.column->column;
    const DecimalRead read = ReadDecimal(line.Of(column));
    switch (read.status) {
    case DecimalStatus::Ok:
        break;
    case DecimalStatus::Syntax:
        result.Fail(column, std::string(kPriceSyntax));
        return false;
    case DecimalStatus::Negative:
        result.Fail(column, std::string(kNegativePrice));
        return false;
    case DecimalStatus::Overflow:
        result.Fail(column, std::string(kCostOverOrderLimit));
        return false;
    }
    // Trailing zeros do not count: 12,500 needs one decimal and passes, 12,505 needs three and
    // fails.
    if (DecimalsOf(read.value) > kPriceDecimals) {
        result.Fail(column, std::string(kPriceKopecks));
        return false;
    }
    price.value = read.value;
    return true;
}

// Returns nullopt both for an empty cell and for a bad rate; the caller has to look at result.Ok()
// to tell them apart.
std::optional<Decimal> ReadVat(LineResult &result, const LineView &line)
{
    if (Trim(line.Of(Column::Vat)).empty())
        return std::nullopt;
    const DecimalRead read = ReadDecimal(line.Of(Column::Vat));
    std::string_view failure;
    switch (read.status) {
    case DecimalStatus::Ok:
        // The limit itself is refused: 99,99 passes, 100 does not.
        if (!IsBelow(read.value, kMostVat))
            failure = kVatTooHigh;
        break;
    case DecimalStatus::Syntax:
        failure = kVatSyntax;
        break;
    case DecimalStatus::Negative:
        failure = kNegativeVat;
        break;
    case DecimalStatus::Overflow:
        failure = kVatTooHigh;
        break;
    }
    if (!failure.empty()) {
        result.Fail(Column::Vat, std::string(failure));
        return std::nullopt;
    }
    return read.value;
}

}  // namespace

void PriceLine(LineResult &result, const LineView &line, std::uint64_t pieces, MassUnit massUnit)
{
    Price price;
    if (!ReadPrice(result, line, price))
        return;
    // Read even when there is no price, so a bad rate fails the line by itself.
    const std::optional<Decimal> vat = ReadVat(result, line);
    if (!result.Ok() || price.column == nullptr)
        return;
    const std::optional<Quantity> quantity = QuantityOf(price.column->unit, result, line, pieces, massUnit);
    if (!quantity)
        return result.Fail(price.column->column, std::string(price.column->noQuantity));
    // For 1.2345 t at 50000,00 the digits 12345 and 5000000 multiply to 61725000000 at scale 6,
    // which is 61725 roubles, stored as 6172500 kopecks.
    const std::optional<Kopecks> cost = CostOf(quantity->amount, price.value, quantity->times);
    if (!cost)
        return result.Fail(price.column->column, std::string(kCostOverOrderLimit));
    result.cost = *cost;
    result.priceColumn = price.column->column;
    // Taken from the rounded cost, so it agrees with the figure shown: 12000 kopecks at 20 per
    // cent hold 2000. An empty cell leaves costVat as it was, while a typed 0 sets it to 0.
    if (vat)
        result.costVat = VatIn(*cost, *vat);
}

}  // namespace truba::orders
