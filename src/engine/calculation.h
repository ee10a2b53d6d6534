#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input_field.h"
#include "engine/pipe_type.h"
#include "number/extended.h"

namespace truba::engine {

using number::Extended;

struct Node;
struct PipeShape;

// The Calculate command without its window: rewrites the typed field texts
// (CommaToPoint), reads and checks them in order, computes and formats. Texts
// are UTF-8.

// The field texts as typed.
struct CalcRequest : FieldTexts {
    PipeType type = PipeType::Round;  // None is an input error
    int materialIndex = 0;            // passed to the engine unchecked
    std::string decimalSeparator = ".";
};

enum class CalcFailure {
    None,
    InputError,        // a message for the user; the field is cleared (but the type list) and focused
    Overflow,          // a number or a mass beyond the extended range
    InvalidOperation,  // an undefined result
};

struct CalcOutcome {
    FieldTexts fields;  // the rewritten texts, for the fields to show whatever the outcome
    CalcFailure failure = CalcFailure::None;
    InputField field = InputField::None;   // the offending field of an InputError (Type: no row selected)
    std::string message;                   // the error text, with its hint
    std::string massPerMetre;              // results, when failure is None
    std::optional<std::string> totalMass;  // empty when the length is zero
    // The values behind the two texts, for those who compute on (an order).
    Extended massPerMetreValue = 0;
    Extended totalMassValue = 0;
    bool withLength = false;  // a length other than zero: there is a total mass
    // The standard size whose tabulated mass the mass of 1 metre is, as the
    // shape's mass function said; nullptr: a formula (or no result).
    const Node *node = nullptr;
};

// The empty line between an input error and its hint.
inline constexpr std::string_view kMessageBreak = "\r\n\r\n";

// Texts of the general error report.
inline constexpr const char *kOverflowMessage = "Floating point overflow.";
inline constexpr const char *kInvalidOperationMessage = "Invalid floating point operation.";

CalcOutcome Calculate(const CalcRequest &request);

// The same for a shape row given by the caller, from texts the caller keeps
// (an order's cells): nothing is copied but the rewritten texts. The type of
// the row is not looked at.
struct CalcInput {
    int materialIndex = 0;
    std::string_view a, b, wall, length;
    std::string_view decimalSeparator = ".";
    bool texts = true;  // false: the values alone (an order formats where it writes)
};

CalcOutcome Calculate(const PipeShape &shape, const CalcInput &input);

}  // namespace truba::engine
