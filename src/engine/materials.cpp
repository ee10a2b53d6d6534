#include "engine/materials.h"

namespace truba::engine {

// The grade names mix alphabets on purpose: rows 1 and 2 and the last letter of
// row 11 are Cyrillic where they look Latin (escaped so no editor can swap them).
// The table keeps its rows and columns.
// clang-format off
const std::array<Material, kMaterialCount> kMaterials = {{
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
}};
// clang-format on

const Material &MaterialAt(int materialIndex)
{
    if (materialIndex < 0 || materialIndex >= kMaterialCount)
        return kMaterials[kCarbonSteelRow];
    return kMaterials[static_cast<std::size_t>(materialIndex)];
}

Extended MaterialDensity(int materialIndex)
{
    return MaterialAt(materialIndex).density;
}

}  // namespace truba::engine
