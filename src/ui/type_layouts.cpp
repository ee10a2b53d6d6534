/*
 * Finds rows of kTypeLayouts by pipe type or by scheme x; an x of 59 or 60 falls in a gap and
 * gives None.
 */
#include "ui/type_layouts.h"

namespace truba::ui {

const TypeLayout *LayoutOf(PipeType type)
{
    const int row = engine::RowOfPipeType(type);
    if (row < 0 || row >= engine::kPipeTypeCount)
        return nullptr;
    return &kTypeLayouts[static_cast<std::size_t>(row)];
}

PipeType PipeTypeAtSchemeX(int x)
{
    for (const TypeLayout &layout : kTypeLayouts)
        if (x >= layout.schemeFromX && x <= layout.schemeToX)
            return layout.type;
    return PipeType::None;
}

}  // namespace truba::ui
