#include "orders/order_mass.h"

#include "engine/mass_text.h"
#include "number/number_text.h"

namespace truba::orders {

namespace {

constexpr int kMostDigits = 18;  // WriteNumber's most significant digits

}  // namespace

// The exponent form is the only text of WriteNumber with an E in it (no
// decimal separator holds one).
std::string OrderMassText(std::string windowText, Extended kg, std::string_view decimalSeparator)
{
    if (windowText.find('E') == std::string::npos)
        return windowText;
    return number::WriteNumber(kg, kMostDigits, 0, decimalSeparator);
}

std::string OrderMassText(Extended kg, std::string_view decimalSeparator)
{
    return OrderMassText(engine::FormatTotalMass(kg, decimalSeparator), kg, decimalSeparator);
}

std::string OrderTonnesText(Extended kg, std::string_view decimalSeparator)
{
    return number::WriteNumber(kg / Extended(1000), kMostDigits, 3, decimalSeparator);
}

}  // namespace truba::orders
