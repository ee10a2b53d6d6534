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

inline constexpr int kMaterialCount = 27;

// Row n of the material list is material index n.
extern const std::array<Material, kMaterialCount> kMaterials;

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
