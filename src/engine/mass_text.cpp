/*
 * Picks the number of decimals from the size of a mass and leaves the writing to WriteNumber.
 */
#include "engine/mass_text.h"

#include "engine/constants.h"
#include "number/number_text.h"

namespace truba::engine {

std::string FormatMassPerMetre(Extended mass, std::string_view decimalSeparator)
{
    // The bounds are strict: 0.1 itself gets 3 decimals, 1 gets 2 and 100 gets 1.
    const int decimals = mass < kTenth ? 4 : mass < 1 ? 3 : mass < 100 ? 2 : 1;
    return WriteNumber(mass, 6, decimals, decimalSeparator);
}

std::string FormatTotalMass(Extended mass, std::string_view decimalSeparator)
{
    if (mass < 10)
        return WriteNumber(mass, 6, 2, decimalSeparator);
    if (mass < 1000)
        return WriteNumber(mass, 6, 1, decimalSeparator);
    return WriteNumber(mass, 8, 0, decimalSeparator);
}

}  // namespace truba::engine
