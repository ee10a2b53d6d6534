#pragma once

#include <array>

#include "engine/input_field.h"

namespace truba::ui {

using engine::InputField;

// Which shown results an edit of an input makes stale. The type list is not
// here: a change of type empties the sizes and both results outright.
struct StaleResults {
    bool massPerMetre;
    bool totalMass;
};

struct InputResults {
    InputField input;
    StaleResults stale;
};

inline constexpr std::array<InputResults, 5> kResultsStaleAfterEdit = {{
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

}  // namespace truba::ui
