#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace truba::ui {

// The controls of the main window that carry a text from the core, named as
// in the window; the page's elements have the same ids. Count ends the list.
enum class Control {
    lbPlease,
    lbTip,
    lbMetall,
    lbB,
    lbSt,
    lbL,
    edL,
    btCalc,
    lbResults,
    lbPogMass,
    lbMass,
    btAbout,
    lbScheme,
    imScheme,
    shLed,
    btCopyMP,
    btCopyMR,
    Count,
};

inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::Count);

// The id of each control, in the order of Control: the window's object name
// and the page element's id.
inline constexpr std::string_view kControlIds[] = {
    "lbPlease",
    "lbTip",
    "lbMetall",
    "lbB",
    "lbSt",
    "lbL",
    "edL",
    "btCalc",
    "lbResults",
    "lbPogMass",
    "lbMass",
    "btAbout",
    "lbScheme",
    "imScheme",
    "shLed",
    "btCopyMP",
    "btCopyMR",
};
static_assert(std::size(kControlIds) == kControlCount, "kControlIds needs one id for each Control");

constexpr std::string_view ControlId(Control control)
{
    return kControlIds[static_cast<std::size_t>(control)];
}

}  // namespace truba::ui
