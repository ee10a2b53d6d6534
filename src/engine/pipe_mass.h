#pragma once

#include "engine/node_table.h"
#include "number/extended.h"

namespace truba::engine {

using number::Extended;

// Mass of one metre of pipe, kg/m. Sizes in millimetres. Both functions are pure
// and check nothing: zero, negative or oversized sizes go through the same steps,
// and an index outside the material table counts as carbon steel. With finite
// arguments a result can still overflow to ±inf or come out NaN; the caller must
// look at it before showing it.

// Hollow cylinder: π · ρ · S · (D − S) · 10⁻⁶.
Extended RoundPipeMass(int materialIndex, Extended d, Extended s);

// Rectangular or square pipe, a ≥ b expected: the tabulated mass of a standard
// size on exact equality, else 0.0157 · S · (A + B − 2.86 · S); scaled by ρ / 7850.
Extended ProfilePipeMass(int materialIndex, Extended a, Extended b, Extended s);

// The interpolation formula alone, for carbon steel: 0.0157 · S · (A + B − 2.86 · S).
Extended FormulaProfileMass(Extended a, Extended b, Extended s);

// The standard size with exactly these sides (the longer first) and wall;
// nullptr when there is none. A keyed lookup, not a scan of the table.
const Node *FindNode(Extended a, Extended b, Extended s);

// The mass of one metre and the standard size whose tabulated mass gave it;
// nullptr when a formula gave it.
struct ShapeMass {
    Extended perMetre = 0;
    const Node *node = nullptr;
};

// The same two as rows of the shape table take them: the sizes as Calculate
// reads them. The round pipe has no side B and no table; a profile pipe is
// computed with its longer side first.
ShapeMass RoundShapeMass(int materialIndex, Extended a, Extended b, Extended wall);
ShapeMass ProfileShapeMass(int materialIndex, Extended a, Extended b, Extended wall);

}  // namespace truba::engine
