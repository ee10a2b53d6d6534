#pragma once

#include <array>

// Which shown results an edit of an input makes stale. The type list is not
// here: a change of type empties the sizes and both results outright.
enum class EditedInput { Material, SizeA, SideB, Wall, Length };

struct StaleResults {
    bool massPerMetre;
    bool totalMass;
};

struct InputResults {
    EditedInput input;
    StaleResults stale;
};

inline constexpr std::array<InputResults, 5> kResultsStaleAfterEdit = {{
    {EditedInput::Material, {true, true}},
    {EditedInput::SizeA, {true, true}},
    {EditedInput::SideB, {true, true}},  // results of another side B no longer belong to the sizes
    {EditedInput::Wall, {true, true}},
    {EditedInput::Length, {false, true}},
}};

constexpr StaleResults ResultsStaleAfter(EditedInput input)
{
    for (const InputResults &row : kResultsStaleAfterEdit)
        if (row.input == input)
            return row.stale;
    return {true, true};
}
