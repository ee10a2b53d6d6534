/*
 * Tells whether a date is a Friday the 13th; a date that does not exist gives false.
 */
#include "ui/lockout.h"

#include <chrono>

namespace truba::ui {

bool IsFriday13(int year, unsigned month, unsigned day)
{
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    return date.ok() && day == 13 && std::chrono::weekday{std::chrono::sys_days{date}} == std::chrono::Friday;
}

}  // namespace truba::ui
