/*
 * Computes pipe mass per metre in extended precision. Round pipes use a formula with the
 * material's density; profile pipes take the mass from kNodes, or a fallback formula when no node
 * matches, and are then rescaled by density.
 */
#include "core/pipe_mass.h"

#include "core/constants.h"
#include "core/materials.h"
#include "core/node_table.h"

namespace {

const Node *FindNode(Extended a, Extended b, Extended s)
{
    for (const Node &node : kNodes) {
        // Exact equality in the given order: swapped sides do not match.
        if (a == node.a && b == node.b && s == node.s)
            return &node;
    }
    return nullptr;
}

}  // namespace

Extended RoundPipeMass(int materialIndex, Extended d, Extended s)
{
    // One extended rounding per step, in exactly this order.
    Extended m = kMicro * MaterialDensity(materialIndex);
    m = m * kPi;
    m = m * s;
    Extended diff = d - s;
    m = m * diff;
    return m;
}

Extended ProfilePipeMass(int materialIndex, Extended a, Extended b, Extended s)
{
    Extended m;
    if (const Node *node = FindNode(a, b, s)) {
        m = node->mass;
    } else {
        Extended t1 = kFallbackCoefficient * s;
        Extended t2 = kFallbackWallCoefficient * s;
        Extended t3 = a + b;
        Extended t4 = t3 - t2;
        m = t1 * t4;
    }
    // Index 0 and any index outside the table keep the carbon steel mass.
    if (materialIndex >= 1 && materialIndex < kMaterialCount) {
        m = m * kMaterials[materialIndex].density;
        m = m * kInverseCarbonSteelDensity;
    }
    return m;
}
