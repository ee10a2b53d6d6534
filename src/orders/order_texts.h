#pragma once

#include <array>
#include <string_view>

#include "orders/column.h"

namespace truba::orders {

// The first cell of the total lines; a line that starts with it is not an
// order line when the file is read again.
inline constexpr std::string_view kTotalKg = "Итого, кг";
inline constexpr std::string_view kTotalTonnes = "Итого, т";
inline constexpr std::string_view kTotalCost = "Итого, руб";
inline constexpr std::string_view kTotalCostVat = "Итого НДС, руб";

// Which rule gave the mass of one metre.
inline constexpr std::string_view kRuleFormula = "формула";
inline constexpr std::string_view kRuleRectangularNode = "ГОСТ 8645-68";
inline constexpr std::string_view kRuleSquareNode = "ГОСТ 8639-82";

// Messages of an order line beyond Calculate's; each is written after the
// name of its column.
// Followed by the list's rows and the number of the last.
inline constexpr std::string_view kUnknownType = "нет такого типа трубы; ";
// Followed by the number of the last material.
inline constexpr std::string_view kUnknownMaterial = "нет такого материала в списке; его название или номер 1-";
inline constexpr std::string_view kBadPieces = "введите целое число штук от 1";
inline constexpr std::string_view kMassSyntax = "Синтаксическая ошибка ввода массы !";
inline constexpr std::string_view kNegativeMass = "Масса не может быть отрицательной !";
inline constexpr std::string_view kMassOverOrderLimit = "масса в заказе должна быть меньше 10^18 кг";
inline constexpr std::string_view kPriceSyntax = "Синтаксическая ошибка ввода цены !";
inline constexpr std::string_view kNegativePrice = "Цена не может быть отрицательной !";
inline constexpr std::string_view kPriceKopecks = "цена в рублях и копейках: не больше двух знаков после запятой";
// Followed by the price columns the line fills.
inline constexpr std::string_view kTwoPrices = "у строки одна цена, а заполнены: ";
inline constexpr std::string_view kNoMassForPrice = "у строки нет массы для цены за тонну: укажите длину";
inline constexpr std::string_view kNoMetresForPrice = "у строки нет метров для цены за метр: укажите длину";
inline constexpr std::string_view kNoPiecesForPrice = "у строки нет целых штук для цены за штуку: укажите длину";
inline constexpr std::string_view kCostOverOrderLimit = "стоимость в заказе должна быть меньше 10^15 руб";
inline constexpr std::string_view kVatSyntax = "Синтаксическая ошибка ввода НДС !";
inline constexpr std::string_view kNegativeVat = "НДС не может быть отрицательным !";
inline constexpr std::string_view kVatTooHigh = "ставка НДС должна быть меньше 100 %";
inline constexpr std::string_view kZeroMassPerMetre = "масса 1 метра равна нулю: длину по массе не найти";
inline constexpr std::string_view kFieldTooLong = "поле длиннее 32767 знаков";
inline constexpr std::string_view kTooManyColumns = "в строке больше 16384 столбцов";
inline constexpr std::string_view kLineTooLong = "строка длиннее 4194304 байт";
// The limits of a line as read (orders/csv_limits.h holds their numbers); a line past
// one fails with its message, the most specific first.
enum class Limit { None, FieldLength, Columns, LineLength, Count };

inline constexpr std::string_view kLimitMessages[] = {"", kFieldTooLong, kTooManyColumns, kLineTooLong};
static_assert(
    std::size(kLimitMessages) == static_cast<std::size_t>(Limit::Count), "kLimitMessages needs one row for each Limit");

constexpr std::string_view LimitMessage(Limit limit)
{
    return kLimitMessages[static_cast<std::size_t>(limit)];
}

inline constexpr std::string_view kNoColumns =
    "в первой строке нет ни одного столбца заказа (Тип трубы, Материал, Размер A, мм, ...)";

}  // namespace truba::orders
