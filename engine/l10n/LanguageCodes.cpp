/*
 * Derives a language code from locale text and finds the device's code by trying environment
 * variables in order until one yields a code. The lookup function is passed in; the overload
 * without arguments supplies std::getenv.
 */
#include "engine/l10n/LanguageCodes.h"

#include <cctype>
#include <cstdlib>

namespace varno::engine {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<std::string> LanguageCodeOfLocale(std::string_view locale) {
    // The language is what comes before the territory, the code set and the modifier.
    std::size_t end = locale.find_first_of("_-.@");
    // With no separator, end is npos and the whole text counts as the language, as for "EN".
    std::string_view language = locale.substr(0, end);
    if (language.size() < 2 || language.size() > 3) return std::nullopt;  // also rules out "C"
    std::string code;
    for (char c : language) {
        // The cast is needed because isalpha is undefined for negative values, which a plain char
        // outside ASCII can have.
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return code;
}

std::optional<std::string> DeviceLanguageCode(const std::function<const char*(const char*)>& getenv) {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        if (!value || !*value) continue;
        std::string_view text(value);
        std::string_view first = text.substr(0, text.find(':'));
        // A value that gives no code, such as LC_ALL=C, does not end the search; the next variable
        // is tried.
        if (auto code = LanguageCodeOfLocale(first)) return code;
    }
    return std::nullopt;
}

std::optional<std::string> DeviceLanguageCode() {
    return DeviceLanguageCode([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace varno::engine
