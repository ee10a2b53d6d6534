#include "engine/pipe_mass.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/constants.h"
#include "engine/materials.h"
#include "engine/node_table.h"

namespace truba::engine {

namespace {

// A node's three sizes in half millimetres, packed so that the keys sort as
// the sizes do.
constexpr int kKeyBits = 9;
static_assert(kMostHalfMillimetres == 1 << kKeyBits, "a size's key takes kKeyBits bits");

struct NodeKey {
    std::uint32_t key;
    const Node *node;
};

std::uint32_t Key(int a, int b, int s)
{
    return (static_cast<std::uint32_t>(a) << (2 * kKeyBits)) | (static_cast<std::uint32_t>(b) << kKeyBits) |
        static_cast<std::uint32_t>(s);
}

// The table's keys in order, made once. A size that is no whole number of
// half millimetres in range equals no node, so it needs no key.
const std::array<NodeKey, kNodeCount> &SortedKeys()
{
    static const std::array<NodeKey, kNodeCount> kKeys = [] {
        std::array<NodeKey, kNodeCount> keys{};
        for (std::size_t i = 0; i < kNodes.size(); ++i) {
            const Node &node = kNodes[i];
            keys[i] = {Key(HalfMillimetres(node.a), HalfMillimetres(node.b), HalfMillimetres(node.s)), &node};
        }
        std::sort(keys.begin(), keys.end(), [](const NodeKey &x, const NodeKey &y) { return x.key < y.key; });
        return keys;
    }();
    return kKeys;
}

// Carbon steel is what the nodes and the formula give: no scaling at all, as
// a scaling by 7850 / 7850 could change the last bit.
Extended InMaterial(int materialIndex, Extended carbonSteelMass)
{
    const Material &material = MaterialAt(materialIndex);
    if (&material == &kMaterials[kCarbonSteelRow])
        return carbonSteelMass;
    Extended m = carbonSteelMass * material.density;
    return m * kInverseCarbonSteelDensity;
}

ShapeMass ProfileMass(int materialIndex, Extended a, Extended b, Extended s)
{
    const Node *node = FindNode(a, b, s);
    return {InMaterial(materialIndex, node != nullptr ? node->mass : FormulaProfileMass(a, b, s)), node};
}

}  // namespace

const Node *FindNode(Extended a, Extended b, Extended s)
{
    // Node sizes are canonical positive numbers, so equality with one is
    // equality of the bits: exactly the values with its key.
    const int halvesA = HalfMillimetres(a), halvesB = HalfMillimetres(b), halvesS = HalfMillimetres(s);
    if (halvesA < 0 || halvesB < 0 || halvesS < 0)
        return nullptr;
    const std::uint32_t key = Key(halvesA, halvesB, halvesS);
    const std::array<NodeKey, kNodeCount> &keys = SortedKeys();
    const auto found =
        std::lower_bound(keys.begin(), keys.end(), key, [](const NodeKey &x, std::uint32_t k) { return x.key < k; });
    return found != keys.end() && found->key == key ? found->node : nullptr;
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
    return ProfileMass(materialIndex, a, b, s).perMetre;
}

ShapeMass RoundShapeMass(int materialIndex, Extended a, Extended, Extended wall)
{
    return {RoundPipeMass(materialIndex, a, wall), nullptr};
}

ShapeMass ProfileShapeMass(int materialIndex, Extended a, Extended b, Extended wall)
{
    return a >= b ? ProfileMass(materialIndex, a, b, wall) : ProfileMass(materialIndex, b, a, wall);
}

}  // namespace truba::engine
