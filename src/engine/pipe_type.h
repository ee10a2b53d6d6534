#pragma once

namespace truba::engine {

// The pipe cross-sections, in the order of the type list's rows; Count ends
// the list, so a new type lands in every table sized by kPipeTypeCount. None:
// the list's text names no row (typed text selects none while the list is
// closed).
enum class PipeType { None = -1, Round, Rectangular, Square, Count };

inline constexpr int kPipeTypeCount = static_cast<int>(PipeType::Count);

// The type a row of the type list stands for; any other row is None.
constexpr PipeType PipeTypeOfRow(int row)
{
    return row >= 0 && row < kPipeTypeCount ? static_cast<PipeType>(row) : PipeType::None;
}

// The row of the type list that shows a type; -1 for None.
constexpr int RowOfPipeType(PipeType type)
{
    return static_cast<int>(type);
}

}  // namespace truba::engine
