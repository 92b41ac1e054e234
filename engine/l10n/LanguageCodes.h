#pragma once
// Language codes and the device's language. A device says its language through the
// locale environment (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG, as the C library reads
// them); "de_DE.UTF-8" means German, code "de".
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace varno::engine {

// The lower-case language code of a locale or language tag: "de_DE.UTF-8" -> "de",
// "pt-BR" -> "pt", "EN" -> "en". None for "", "C", "POSIX" and text that is no locale.
std::optional<std::string> LanguageCodeOfLocale(std::string_view locale);

// The device language code from the environment, read through `getenv` (tests pass their
// own). LANGUAGE may list several languages ("de:en"); the first one counts. None when no
// variable names a language.
std::optional<std::string> DeviceLanguageCode(
    const std::function<const char*(const char*)>& getenv);
std::optional<std::string> DeviceLanguageCode();

// Case-insensitive comparison of ASCII text (codes and language names).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace varno::engine
