#pragma once

#include <array>

#include "core/pipe_type.h"

// The scheme picture's size at 1x, in the pixels of the click ranges below.
inline constexpr int kSchemeWidth = 228;
inline constexpr int kSchemeHeight = 116;

// What the window shows for each pipe type, and where on the scheme picture a
// release selects it (both bounds included).
struct TypeLayout {
    const char *listRow;      // row of the type list
    const char *sizeCaption;  // caption of the first size
    bool showsSideB;          // second side label and field
    int ledLeft;              // left edge of the indicator bar
    const char *ledHint;
    int schemeFromX;
    int schemeToX;
};

// Indexed by the row of the type list.
inline constexpr std::array<TypeLayout, kPipeTypeCount> kTypeLayouts = {{
    {"круглая", "Диаметр, мм", false, 8, "Состояние калькулятора: расчет для круглых труб", 1, 58},
    {"прямоугольная", "Размер A, мм", true, 80, "Состояние калькулятора: расчет для прямоугольных труб", 61, 161},
    {"квадратная", "Размер стороны, мм", false, 168, "Состояние калькулятора: расчет для квадратных труб", 164, 227},
}};

// The round layout as the window opens, before any type has been applied.
inline constexpr const char *kInitialLedHint = "Состояние: расчет для круглых труб";

// The layout of a type; nullptr for None, which changes no layout.
const TypeLayout *LayoutOf(PipeType type);

// The type whose drawing spans x on the scheme picture; None in the gaps and outside.
PipeType PipeTypeAtSchemeX(int x);
