/*
 * Converts corner styles to and from their names; parsing compares against ToString's output, so
 * both directions share one spelling.
 */
#include "engine/spline/SplinePoint.h"

#include <algorithm>
#include <cctype>

namespace varno::engine {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char may hold, hence the
               // casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string ToString(CornerStyle style) {
    switch (style) {
        case CornerStyle::Sharp: return "Sharp";
        case CornerStyle::Smooth: return "Smooth";
    }
    // Reached only by a value cast from outside the enum, for example CornerStyle(7).
    return "CornerStyle(" + std::to_string(static_cast<int>(style)) + ")";
}

bool TryParseCornerStyle(std::string_view text, CornerStyle& style) {
    // A new style must be added here as well as to the switch above. On failure `style` keeps its
    // old value.
    for (CornerStyle candidate : {CornerStyle::Sharp, CornerStyle::Smooth}) {
        if (EqualsIgnoringCase(text, ToString(candidate))) {
            style = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace varno::engine
