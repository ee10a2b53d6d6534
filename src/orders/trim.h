#pragma once

#include <cstddef>
#include <string_view>

namespace truba::orders {

inline constexpr std::string_view kSpacesAndTabs = " \t";

// The text without the blanks at its ends (spaces and tabs unless told).
constexpr std::string_view Trim(std::string_view text, std::string_view blanks = kSpacesAndTabs)
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace truba::orders
