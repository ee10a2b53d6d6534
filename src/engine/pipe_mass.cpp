#include "engine/pipe_mass.h"

#include "engine/constants.h"
#include "engine/materials.h"
#include "engine/node_table.h"

namespace truba::engine {

const Node *FindNode(Extended a, Extended b, Extended s)
{
    for (const Node &node : kNodes) {
        if (a == node.a && b == node.b && s == node.s)
            return &node;
    }
    return nullptr;
}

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

Extended FormulaProfileMass(Extended a, Extended b, Extended s)
{
    // One extended rounding per step, in exactly this order.
    Extended t1 = kFallbackCoefficient * s;
    Extended t2 = kFallbackWallCoefficient * s;
    Extended t3 = a + b;
    Extended t4 = t3 - t2;
    return t1 * t4;
}

Extended ProfilePipeMass(int materialIndex, Extended a, Extended b, Extended s)
{
    Extended m;
    if (const Node *node = FindNode(a, b, s)) {
        m = node->mass;
    } else {
        m = FormulaProfileMass(a, b, s);
    }
    // Carbon steel is what the nodes and the formula give: no scaling at all,
    // as a scaling by 7850 / 7850 could change the last bit.
    const Material &material = MaterialAt(materialIndex);
    if (&material != &kMaterials[kCarbonSteelRow]) {
        m = m * material.density;
        m = m * kInverseCarbonSteelDensity;
    }
    return m;
}

Extended RoundShapeMass(int materialIndex, Extended a, Extended, Extended wall)
{
    return RoundPipeMass(materialIndex, a, wall);
}

Extended ProfileShapeMass(int materialIndex, Extended a, Extended b, Extended wall)
{
    return a >= b ? ProfilePipeMass(materialIndex, a, b, wall) : ProfilePipeMass(materialIndex, b, a, wall);
}

}  // namespace truba::engine
