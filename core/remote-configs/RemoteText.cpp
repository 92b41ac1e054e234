/*
 * Trimming and comparison helpers for the field parsers, working on views without copying.
 */
#include "core/remote-configs/RemoteText.h"

namespace varno::remote_text {

// The result points into the caller's text, which must outlive it. Leading NUL characters stay, so
// they make a later comparison fail.
std::string_view TrimWhiteAndNull(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && (IsWhite(text.back()) || text.back() == '\0')) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace varno::remote_text
