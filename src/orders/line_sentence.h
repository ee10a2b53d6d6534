#pragma once

#include <string>
#include <string_view>

#include "orders/order_line.h"
#include "orders/order_view_texts.h"

namespace truba::orders {

// A line of an order as a buyer would write it: "Труба круглая 57×3,5 мм,
// сталь 20, 6 м × 5 шт." Numbers that read as numbers take the decimal
// separator given; anything else stands as it was typed, so a line that
// fails still reads as its cells.
std::string LineSentence(const OrderLine &line, Language language, std::string_view decimalSeparator);

}  // namespace truba::orders
