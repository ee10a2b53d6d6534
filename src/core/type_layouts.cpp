/*
 * Finds the kTypeLayouts row for a pipe type or a scheme picture x.
 */
#include "core/type_layouts.h"

const TypeLayout *LayoutOf(PipeType type)
{
    if (type == PipeType::None)
        return nullptr;
    return &kTypeLayouts[static_cast<std::size_t>(RowOfPipeType(type))];
}

PipeType PipeTypeAtSchemeX(int x)
{
    for (int row = 0; row < kPipeTypeCount; ++row) {
        const TypeLayout &layout = kTypeLayouts[static_cast<std::size_t>(row)];
        // 58 matches row 0, 59 and 60 no row, 61 row 1.
        if (x >= layout.schemeFromX && x <= layout.schemeToX)
            return PipeTypeOfRow(row);
    }
    return PipeType::None;
}
