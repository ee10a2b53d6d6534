#pragma once

namespace truba::ui {

// On a Friday the 13th the calculator refuses to work and shows a notice.
bool IsFriday13(int year, unsigned month, unsigned day);

inline constexpr const char *kFriday13Notice =
    "Сегодня пятница, 13-е.\r\n\r\nНе может быть и речи\r\nо расчетах массы труб.";

}  // namespace truba::ui
