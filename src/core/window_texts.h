#pragma once

// Every caption, hint and name the two windows show, apart from the type
// layouts (type_layouts.h), the lockout notice (lockout.h), the About text
// (about_text.h) and the Calculate messages (calculation.h). UTF-8.

// The main window.
inline constexpr const char *kMainTitle = "труба: калькулятор";
inline constexpr const char *kPleaseCaption = "Исходные данные для трубы:";
inline constexpr const char *kTypeCaption = "Тип трубы";
inline constexpr const char *kMaterialCaption = "Материал";
inline constexpr const char *kSideBCaption = "Размер B, мм";
inline constexpr const char *kWallCaption = "Стенка, мм";
inline constexpr const char *kLengthCaption = "Длина, м";
inline constexpr const char *kLengthHint = "Необязательный параметр";
inline constexpr const char *kCalcCaption = "Расчет";
inline constexpr const char *kResultsCaption = "Результаты:";
inline constexpr const char *kMassPerMetreCaption = "Масса 1 метра, кг";
inline constexpr const char *kTotalMassCaption = "Расчет. масса, кг";
inline constexpr const char *kAboutButtonHint = "Информация о расчете";
inline constexpr const char *kSetOnTopHint = "Установить \"Всегда наверху\"";
inline constexpr const char *kUnsetOnTopHint = "Снять \"Всегда наверху\"";
// Where the desktop gives a window no way to keep itself on top (a Wayland
// session without an X display): the button is disabled and says where the
// desktop's own switch is.
inline constexpr const char *kOnTopUnavailableHint =
    "Здесь \"Всегда наверху\" включается в меню окна: Alt+Пробел (GNOME), Alt+F3 (KDE)";
inline constexpr const char *kSchemeCaption = "Чертеж:";
inline constexpr const char *kSchemeHint = "Щелкните по нужному типу для переключения";
inline constexpr const char *kCopyHint = "Копировать";

// Names for screen readers where a control has no caption of its own.
inline constexpr const char *kSchemeName = "Чертеж";
inline constexpr const char *kLedName = "Состояние калькулятора";
inline constexpr const char *kCopyMassPerMetreName = "Копировать массу 1 метра";
inline constexpr const char *kCopyTotalMassName = "Копировать расчетную массу";

// The About window.
inline constexpr const char *kAboutTitle = "труба: калькулятор.";
inline constexpr const char *kAboutTextName = "Как рассчитывается масса труб";

// The error box.
inline constexpr const char *kErrorBoxTitle = "Error";
