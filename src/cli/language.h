#pragma once

#include "orders/order_view_texts.h"

namespace truba::cli {

// The language of a locale's messages, given LC_ALL, LC_MESSAGES and LANG
// (each may be null): the first one set decides, as the C library's own
// lookup does; Russian for ru or ru_*, English otherwise.
orders::Language LanguageOfLocale(const char *lcAll, const char *lcMessages, const char *lang);

// The user's language from the environment; on Windows without those
// variables, the user interface's language.
orders::Language UserLanguage();

}  // namespace truba::cli
