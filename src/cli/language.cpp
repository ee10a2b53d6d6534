/*
 * Picks Russian or English for messages from the locale variables, with the Windows interface
 * language as a fallback when none of them is set.
 */
#include "cli/language.h"

#include <cstdlib>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#endif

namespace truba::cli {

orders::Language LanguageOfLocale(const char *lcAll, const char *lcMessages, const char *lang)
{
    for (const char *value : {lcAll, lcMessages, lang}) {
        // An empty variable counts as unset. A set one ends the search even if it isn't Russian:
        // LC_ALL=C with LANG=ru_RU gives English.
        if (value == nullptr || *value == '\0')
            continue;
        const std::string_view locale(value);
        // The third character must end the language code: "ru_RU.UTF-8" is Russian, "rue" is not.
        const bool russian = locale.substr(0, 2) == "ru" &&
            (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
        return russian ? orders::Language::Russian : orders::Language::English;
    }
    return orders::Language::English;
}

orders::Language UserLanguage()
{
    const char *lcAll = std::getenv("LC_ALL");
    const char *lcMessages = std::getenv("LC_MESSAGES");
    const char *lang = std::getenv("LANG");
#ifdef _WIN32
    const auto unset = [](const char *value) { return value == nullptr || *value == '\0'; };
    if (unset(lcAll) && unset(lcMessages) && unset(lang))
        return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN ? orders::Language::Russian
                                                                         : orders::Language::English;
#endif
    return LanguageOfLocale(lcAll, lcMessages, lang);
}

}  // namespace truba::cli
