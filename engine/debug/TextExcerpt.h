#pragma once
// Outside text (stored values, script lines, content) quoted in our own output: whatever the
// input holds, a message stays one short readable line and a JSON writer never meets bytes
// it cannot encode.
#include <cstddef>
#include <string>
#include <string_view>

namespace varno::engine {

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), as JSON writers require.
bool IsValidUtf8(std::string_view text);

// `text` with each byte that is not part of a well-formed UTF-8 sequence written as the
// four characters \xNN; valid text comes back unchanged.
std::string EscapeInvalidUtf8(std::string_view text);

// At most `maxChars` characters of `text` for an error line: line breaks, tabs and other
// control characters as \n, \r, \t, \xNN, invalid bytes as \xNN, and "..." when shortened.
std::string Excerpt(std::string_view text, std::size_t maxChars = 60);

}  // namespace varno::engine
