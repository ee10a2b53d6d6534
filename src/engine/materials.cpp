/*
 * Reads the material table so that every int index yields a row.
 */
#include "engine/materials.h"

namespace truba::engine {

const Material &MaterialAt(int materialIndex)
{
    // Also catches -1, the index of a combo box with no selection.
    if (materialIndex < 0 || materialIndex >= kMaterialCount)
        return kMaterials[kCarbonSteelRow];
    return kMaterials[static_cast<std::size_t>(materialIndex)];
}

Extended MaterialDensity(int materialIndex)
{
    return MaterialAt(materialIndex).density;
}

}  // namespace truba::engine
