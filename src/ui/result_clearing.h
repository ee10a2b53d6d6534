#pragma once

#include <array>

#include "engine/input_field.h"

namespace truba::ui {

using engine::InputField;

// Which shown results an edit of an input makes stale. A change of type
// makes both stale, as it empties the sizes (kFieldsEmptiedByTypeChange).
struct StaleResults {
    bool massPerMetre;
    bool totalMass;
};

struct InputResults {
    InputField input;
    StaleResults stale;
};

inline constexpr std::array<InputResults, 6> kResultsStaleAfterEdit = {{
    {InputField::Type, {true, true}},
    {InputField::Material, {true, true}},
    {InputField::A, {true, true}},
    {InputField::B, {true, true}},  // results of another side B no longer belong to the sizes
    {InputField::Wall, {true, true}},
    {InputField::Length, {false, true}},
}};

constexpr StaleResults ResultsStaleAfter(InputField input)
{
    for (const InputResults &row : kResultsStaleAfterEdit)
        if (row.input == input)
            return row.stale;
    return {true, true};
}

// Which typed fields a change of pipe type empties: the sizes belong to the
// old type; the length stays. One row per typed field, in their order.
struct TypeChangeField {
    InputField field;
    bool emptied;
};

inline constexpr std::array<TypeChangeField, engine::kTypedFields.size()> kFieldsEmptiedByTypeChange = {{
    {InputField::A, true},
    {InputField::B, true},
    {InputField::Wall, true},
    {InputField::Length, false},
}};

constexpr bool RowsFollowTypedFields()
{
    for (std::size_t row = 0; row < engine::kTypedFields.size(); ++row)
        if (kFieldsEmptiedByTypeChange[row].field != engine::kTypedFields[row])
            return false;
    return true;
}
static_assert(RowsFollowTypedFields(), "kFieldsEmptiedByTypeChange: row n is typed field n (kTypedFields)");

}  // namespace truba::ui
