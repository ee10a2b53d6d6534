#pragma once

#include <cstddef>
#include <iterator>

#include "ui/controls.h"

namespace truba::ui {

// Every caption, hint and name the two windows and the page show, apart from
// the type layouts (type_layouts.h), the lockout notice (lockout.h), the About
// text (about_text.h) and the Calculate messages (calculation.h). UTF-8.

inline constexpr const char *kMainTitle = "труба: калькулятор";
inline constexpr const char *kAboutButtonHint = "Информация о расчете";
inline constexpr const char *kSetOnTopHint = "Установить \"Всегда наверху\"";
inline constexpr const char *kUnsetOnTopHint = "Снять \"Всегда наверху\"";
// Where the desktop gives a window no way to keep itself on top (a Wayland
// session without an X display): the button is disabled and says where the
// desktop's own switch is.
inline constexpr const char *kOnTopUnavailableHint =
    "Здесь \"Всегда наверху\" включается в меню окна: Alt+Пробел (GNOME), Alt+F3 (KDE)";
inline constexpr const char *kCopyHint = "Копировать";

// The texts of a control of the main window, by its name there and its id on
// the page. Caption: the text it shows; hint: its tooltip (the page's title);
// name: what a screen reader says where it has no caption of its own. nullptr:
// the control has none, or sets it from code.
struct ControlText {
    Control control;
    const char *caption;
    const char *hint;
    const char *name;
};

// One row per Control, in its order.
inline constexpr ControlText kControlTexts[] = {
    {Control::lbPlease, "Исходные данные для трубы:", nullptr, nullptr},
    {Control::lbTip, "Тип трубы", nullptr, nullptr},
    {Control::lbMetall, "Материал", nullptr, nullptr},
    {Control::lbB, "Размер B, мм", nullptr, nullptr},
    {Control::lbSt, "Стенка, мм", nullptr, nullptr},
    {Control::lbL, "Длина, м", nullptr, nullptr},
    {Control::edL, nullptr, "Необязательный параметр", nullptr},
    {Control::btCalc, "Расчет", nullptr, nullptr},
    {Control::lbResults, "Результаты:", nullptr, nullptr},
    {Control::lbPogMass, "Масса 1 метра, кг", nullptr, nullptr},
    {Control::lbMass, "Расчет. масса, кг", nullptr, nullptr},
    {Control::btAbout, nullptr, kAboutButtonHint, kAboutButtonHint},
    {Control::lbScheme, "Чертеж:", nullptr, nullptr},
    {Control::imScheme, nullptr, "Щелкните по нужному типу для переключения", "Чертеж"},
    {Control::shLed, nullptr, nullptr, "Состояние калькулятора"},
    {Control::btCopyMP, nullptr, kCopyHint, "Копировать массу 1 метра"},
    {Control::btCopyMR, nullptr, kCopyHint, "Копировать расчетную массу"},
};

constexpr bool ControlTextsInControlOrder()
{
    for (std::size_t row = 0; row < std::size(kControlTexts); ++row)
        if (static_cast<std::size_t>(kControlTexts[row].control) != row)
            return false;
    return true;
}
static_assert(std::size(kControlTexts) == kControlCount, "kControlTexts needs one row for each Control");
static_assert(ControlTextsInControlOrder(), "kControlTexts: row n holds the texts of Control n");

// The texts of a control.
constexpr const ControlText &ControlTextOf(Control control)
{
    return kControlTexts[static_cast<std::size_t>(control)];
}

// The About window.
inline constexpr const char *kAboutTitle = "труба: калькулятор.";
inline constexpr const char *kAboutTextName = "Как рассчитывается масса труб";

// The error box.
inline constexpr const char *kErrorBoxTitle = "Error";

}  // namespace truba::ui
