#pragma once

#include <array>
#include <string_view>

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
    std::string_view id;
    const char *caption;
    const char *hint;
    const char *name;
};

inline constexpr std::array<ControlText, 17> kControlTexts = {{
    {"lbPlease", "Исходные данные для трубы:", nullptr, nullptr},
    {"lbTip", "Тип трубы", nullptr, nullptr},
    {"lbMetall", "Материал", nullptr, nullptr},
    {"lbB", "Размер B, мм", nullptr, nullptr},
    {"lbSt", "Стенка, мм", nullptr, nullptr},
    {"lbL", "Длина, м", nullptr, nullptr},
    {"edL", nullptr, "Необязательный параметр", nullptr},
    {"btCalc", "Расчет", nullptr, nullptr},
    {"lbResults", "Результаты:", nullptr, nullptr},
    {"lbPogMass", "Масса 1 метра, кг", nullptr, nullptr},
    {"lbMass", "Расчет. масса, кг", nullptr, nullptr},
    {"btAbout", nullptr, kAboutButtonHint, kAboutButtonHint},
    {"lbScheme", "Чертеж:", nullptr, nullptr},
    {"imScheme", nullptr, "Щелкните по нужному типу для переключения", "Чертеж"},
    {"shLed", nullptr, nullptr, "Состояние калькулятора"},
    {"btCopyMP", nullptr, kCopyHint, "Копировать массу 1 метра"},
    {"btCopyMR", nullptr, kCopyHint, "Копировать расчетную массу"},
}};

// The texts of a control; nullptr when the table has none.
constexpr const ControlText *ControlTextOf(std::string_view id)
{
    for (const ControlText &control : kControlTexts)
        if (control.id == id)
            return &control;
    return nullptr;
}

// The About window.
inline constexpr const char *kAboutTitle = "труба: калькулятор.";
inline constexpr const char *kAboutTextName = "Как рассчитывается масса труб";

// The error box.
inline constexpr const char *kErrorBoxTitle = "Error";
