#pragma once

#include <optional>
#include <string>

#include "core/pipe_type.h"
#include "number/extended.h"

// The Calculate command without its window: reads the already normalised field
// texts, checks them in order, computes and formats. Texts are UTF-8.

// Type: no row of the type list is selected; the list keeps its text.
enum class InputField { None, Type, A, B, Wall, Length };

struct CalcRequest {
    PipeType type = PipeType::Round;  // None is an input error
    int materialIndex = 0;            // passed to the engine unchecked
    std::string a, b, wall, length;
    std::string decimalSeparator = ".";
};

enum class CalcFailure {
    None,
    InputError,        // a message for the user; the field is cleared (but the type list) and focused
    Overflow,          // a number or a mass beyond the extended range
    InvalidOperation,  // an undefined result
};

struct CalcOutcome {
    CalcFailure failure = CalcFailure::None;
    InputField field = InputField::None;   // the offending field of an InputError
    std::string message;                   // the error text, with its hint
    std::string massPerMetre;              // results, when failure is None
    std::optional<std::string> totalMass;  // empty when the length is zero
};

// Texts of the general error report.
inline constexpr const char *kOverflowMessage = "Floating point overflow.";
inline constexpr const char *kInvalidOperationMessage = "Invalid floating point operation.";

CalcOutcome Calculate(const CalcRequest &request);
