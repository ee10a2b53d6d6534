#pragma once

#include <array>
#include <string_view>

#include "number/extended.h"

namespace truba::engine {

using number::Extended;

struct Material {
    std::string_view name;  // UTF-8, exactly as the material list shows it
    Extended density;       // kg/m³
};

// Row n of the material list is material index n; the count follows the rows.
// The grade names mix alphabets on purpose: rows 1 and 2 and the last letter of
// row 11 are Cyrillic where they look Latin (escaped so no editor can swap
// them). The table keeps its rows and columns.
// clang-format off
inline constexpr auto kMaterials = std::to_array<Material>({
    {"углеродистая сталь", 7850},
    {"04\u042518\u041d10", 7900},      // 04Х18Н10, Cyrillic Х and Н
    {"06XH28M\u0414T", 7960},          // 06XH28MДT, Cyrillic Д
    {"08X13", 7700},
    {"08X17T", 7700},
    {"08X20H14C2", 7700},
    {"08X18H10", 7900},
    {"08X18H10T", 7900},
    {"08X18H12T", 7950},
    {"08X17H15M3T", 8100},
    {"08X22H6T", 7600},
    {"08X18H12\u0411", 7900},          // 08X18H12Б, Cyrillic Б
    {"10X17H13M2T", 8000},
    {"10X23H18", 7950},
    {"12X13", 7700},
    {"12X17", 7700},
    {"12X18H10T", 7950},
    {"12X18H12T", 7900},
    {"12X18H9", 7900},
    {"15X25T", 7600},
    {"17X18H9", 7900},
    {"дюралюминий", 2850},
    {"титан", 4540},
    {"медь", 8960},
    {"латунь", 8600},
    {"свинец", 11340},
    {"золото", 19300},
});
// clang-format on

inline constexpr int kMaterialCount = static_cast<int>(kMaterials.size());

// Rows of the table as the About text groups them, both bounds included.
struct MaterialGroup {
    int first;
    int last;
};
inline constexpr int kCarbonSteelRow = 0;
inline constexpr MaterialGroup kCarbonSteel{kCarbonSteelRow, kCarbonSteelRow};
inline constexpr MaterialGroup kSteelGrades{1, 20};  // stainless and heat-resisting
inline constexpr MaterialGroup kOtherMetals{21, kMaterialCount - 1};

// The material of an index; any index outside the table counts as carbon steel.
const Material &MaterialAt(int materialIndex);

// Density of a material index, by MaterialAt.
Extended MaterialDensity(int materialIndex);

}  // namespace truba::engine
