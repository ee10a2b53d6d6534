#pragma once

#include <array>
#include <string_view>

#include "extended.h"

struct Material {
    std::string_view name;  // UTF-8, exactly as the material list shows it
    Extended density;       // kg/m³
};

inline constexpr int kMaterialCount = 27;

// Row n of the material list is material index n.
extern const std::array<Material, kMaterialCount> kMaterials;

// Density of a material index; any index outside the table counts as carbon steel.
Extended MaterialDensity(int materialIndex);
