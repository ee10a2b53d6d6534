#pragma once

// Texts the main window sets from more than one place.
inline constexpr const char *kSetOnTopHint = "Установить \"Всегда наверху\"";
inline constexpr const char *kUnsetOnTopHint = "Снять \"Всегда наверху\"";
inline constexpr const char *kFriday13Notice =
    "Сегодня пятница, 13-е.\r\n\r\nНе может быть и речи\r\nо расчетах массы труб.";
