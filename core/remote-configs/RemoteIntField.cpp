/*
 * Reads a whole number in one pass over the text, with the range checked digit by digit. Nothing
 * but blanks and then NUL characters may follow the digits.
 */
#include "core/remote-configs/RemoteIntField.h"

#include "core/remote-configs/RemoteText.h"

#include <limits>

namespace varno {

std::optional<std::int32_t> RemoteIntField::Parse(const std::string& text) const {
    using namespace remote_text;
    std::size_t p = 0;
    // NUL past the end is no blank, sign or digit, so the loops below stop there.
    auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };

    while (IsWhite(at(p))) ++p;
    bool negative = false;
    if (at(p) == '+' || at(p) == '-') negative = at(p++) == '-';
    // A sign must touch the digits: "- 5" is not a number.
    if (!IsDigit(at(p))) return std::nullopt;

    std::int64_t magnitude = 0;
    // The negative side reaches one further: "-2147483648" parses, "2147483648" does not.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    while (IsDigit(at(p))) {
        magnitude = magnitude * 10 + (at(p++) - '0');
        // Checking after each digit keeps the 64-bit magnitude far from overflow however long the
        // text is.
        if (magnitude > limit) return std::nullopt;
    }
    while (IsWhite(at(p))) ++p;
    for (; p < text.size(); ++p)
        if (text[p] != '\0') return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace varno
