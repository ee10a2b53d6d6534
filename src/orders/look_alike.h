#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace truba::orders {

// A name folded for comparison: spaces at both ends dropped, letters in upper
// case, and the Cyrillic letters that look like Latin ones (А В Е К М Н О Р С
// Т Х У) written as those, so "12X18H10T" and "12х18н10т" fold alike. UTF-8 in
// and out; bytes that are no UTF-8 are kept as they are.
std::string FoldedName(std::string_view name);

// The same folded into the caller's buffer, for a name looked up on every
// line: nothing allocated. nullopt when it does not fit in the buffer.
std::optional<std::string_view> FoldedNameIn(std::string_view name, std::span<char> buffer);

}  // namespace truba::orders
