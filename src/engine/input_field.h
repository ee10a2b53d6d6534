#pragma once

#include <array>
#include <string>
#include <string_view>

namespace truba::engine {

// The inputs of the calculator, one name for each wherever it is used:
// Calculate's failures, the stale results, the window's controls and the page.
// Type: the type list (for Calculate: no row of it is selected).
enum class InputField { None, Type, Material, A, B, Wall, Length };

// The four fields typed into, in the order Calculate reads them.
inline constexpr std::array<InputField, 4> kTypedFields = {
    InputField::A, InputField::B, InputField::Wall, InputField::Length};

// The name of an input in the page's data and answers; "" for None.
constexpr std::string_view InputFieldName(InputField field)
{
    constexpr std::array<std::string_view, 7> kNames = {"", "type", "material", "a", "b", "wall", "length"};
    return kNames[static_cast<std::size_t>(field)];
}

// The texts of the four typed fields.
struct FieldTexts {
    std::string a, b, wall, length;

    // The text of a typed field; any other input has none, an empty text.
    const std::string &Of(InputField field) const;
};

}  // namespace truba::engine
