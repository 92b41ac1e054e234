#pragma once
// Character classes shared by the remote-field parsers.
#include <string_view>

namespace varno::remote_text {

// Blanks of number parsing: space, tab, line feed, vertical tab, form feed, return.
constexpr bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True for an empty text or one made of blanks only.
constexpr bool IsBlank(std::string_view text) {
    for (char c : text)
        if (!IsWhite(c)) return false;
    return true;
}

// `text` without leading blanks and without trailing blanks or NUL characters.
std::string_view TrimWhiteAndNull(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace varno::remote_text
