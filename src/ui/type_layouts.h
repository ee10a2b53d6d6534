#pragma once

#include <cstddef>
#include <iterator>

#include "engine/pipe_shapes.h"
#include "engine/pipe_type.h"

namespace truba::ui {

using engine::PipeType;

// The scheme picture's size at 1x, in the pixels of the click ranges below.
inline constexpr int kSchemeWidth = 228;
inline constexpr int kSchemeHeight = 116;

// The indicator bar under the drawing of the current type: its size, and how
// far below the picture's bottom edge it sits; its left edge is the type's.
inline constexpr int kLedWidth = 50;
inline constexpr int kLedHeight = 4;
inline constexpr int kLedGapBelowScheme = 2;

// What the window shows for each pipe type, and where on the scheme picture a
// release selects it (both bounds included). Whether side B is shown follows
// from the type's shape. The constructor takes every part, so a row that
// leaves one out does not compile.
struct TypeLayout {
    constexpr TypeLayout(PipeType type_, const char *listRow_, const char *sizeCaption_, int ledLeft_,
        const char *ledHint_, int schemeFromX_, int schemeToX_)
        : type(type_)
        , listRow(listRow_)
        , sizeCaption(sizeCaption_)
        , showsSideB(engine::ShowsSideB(type_))
        , ledLeft(ledLeft_)
        , ledHint(ledHint_)
        , schemeFromX(schemeFromX_)
        , schemeToX(schemeToX_)
    {
    }

    PipeType type;
    const char *listRow;      // row of the type list
    const char *sizeCaption;  // caption of the first size
    bool showsSideB;          // second side label and field
    int ledLeft;              // left edge of the indicator bar
    const char *ledHint;
    int schemeFromX;
    int schemeToX;
};

// Indexed by the row of the type list.
inline constexpr TypeLayout kTypeLayouts[] = {
    {PipeType::Round, "круглая", "Диаметр, мм", 8, "Состояние калькулятора: расчет для круглых труб", 1, 58},
    {PipeType::Rectangular, "прямоугольная", "Размер A, мм", 80,
        "Состояние калькулятора: расчет для прямоугольных труб", 61, 161},
    {PipeType::Square, "квадратная", "Размер стороны, мм", 168, "Состояние калькулятора: расчет для квадратных труб",
        164, 227},
};

constexpr bool LayoutsInTypeOrder()
{
    for (std::size_t row = 0; row < std::size(kTypeLayouts); ++row)
        if (engine::RowOfPipeType(kTypeLayouts[row].type) != static_cast<int>(row))
            return false;
    return true;
}
static_assert(std::size(kTypeLayouts) == engine::kPipeTypeCount, "kTypeLayouts needs one row for each PipeType");
static_assert(LayoutsInTypeOrder(), "kTypeLayouts: row n is the layout of PipeType n");

// The round layout as the window opens, before any type has been applied.
inline constexpr const char *kInitialLedHint = "Состояние: расчет для круглых труб";

// The layout of a type; nullptr for None, which changes no layout.
const TypeLayout *LayoutOf(PipeType type);

// The type whose drawing spans x on the scheme picture; None in the gaps and outside.
PipeType PipeTypeAtSchemeX(int x);

}  // namespace truba::ui
