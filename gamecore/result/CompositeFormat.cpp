/*
 * Expands patterns such as "{0:0.00}" in a single pass from left to right. CompositeFormat::Format
 * splits a placeholder into index, alignment and format, asks the matching FormatArgument for its
 * text, pads that text and appends it. Numbers go through FormatNumber, which rewrites a standard
 * specifier as a custom format before NumberFormat prints it. A malformed pattern ends the pass
 * with a FormatError, and the text built so far is lost.
 */
#include "gamecore/result/CompositeFormat.h"

#include "core/modules/text/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <type_traits>
#include <vector>

namespace varno {
namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

struct StandardFormat {
    char kind = 0;  // 'F', 'N', 'D' or 0 for a custom format
    int precision = -1;
};

// "F2", "n", "D3": a letter and an optional precision of up to two digits.
StandardFormat ParseStandard(std::string_view format) {
    // Kind 0 means "not a standard format", and FormatNumber then passes the text on as a custom
    // one. "F2" gives 'F' with 2, "n" gives 'N' with -1 for no precision, and "0.00" is too long
    // and gives kind 0.
    if (format.empty() || format.size() > 3) return {};
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    if (kind != 'F' && kind != 'N' && kind != 'D') return {};
    StandardFormat parsed{kind, -1};
    if (format.size() > 1) {
        int precision = 0;
        auto digits = format.substr(1);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), precision);
        // from_chars stops quietly at the first character that is no digit, so the end check is
        // what turns down "F2x".
        if (error != std::errc() || end != digits.data() + digits.size()) return {};
        parsed.precision = precision;
    }
    return parsed;
}

// The custom format that prints like the standard one.
std::string CustomFor(const StandardFormat& standard) {
    switch (standard.kind) {
        case 'D':
            // "D3" becomes "000", so 7 prints as "007"; "D" and "D0" both become "0", since at
            // least one digit is needed.
            return std::string(static_cast<std::size_t>(std::max(standard.precision, 1)), '0');
        case 'F':
        case 'N': {
            // "N" becomes "#,0.00" and "F1" becomes "0.0"; with a precision of 0 the decimal point
            // is left out too.
            const int decimals = standard.precision < 0 ? 2 : standard.precision;
            std::string custom = standard.kind == 'N' ? "#,0" : "0";
            if (decimals > 0) custom += "." + std::string(static_cast<std::size_t>(decimals), '0');
            return custom;
        }
        default:
            return {};
    }
}

template <typename T>
std::string FormatNumber(T value, std::string_view format, bool integral) {
    const StandardFormat standard = ParseStandard(format);
    if (standard.kind == 'D' && !integral) throw FormatError("Format specifier was invalid.");
    if (standard.kind != 0) return NumberFormat::Format(value, CustomFor(standard));
    return NumberFormat::Format(value, format);
}

// Reads the digits at i and leaves i just behind them. At least one digit is required, so "{}" and
// "{0,}" throw.
int ReadNumber(std::string_view pattern, std::size_t& i, bool allowSign) {
    bool negative = false;
    if (allowSign && i < pattern.size() && pattern[i] == '-') {
        negative = true;
        ++i;
    }
    const std::size_t start = i;
    int value = 0;
    while (i < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i]))) {
        value = value * 10 + (pattern[i] - '0');
        // Tested after each digit, so value is at most 1000000 before the next multiplication and
        // cannot overflow an int.
        if (value > 1000000) throw FormatError(kBadFormat);
        ++i;
    }
    if (i == start) throw FormatError(kBadFormat);
    return negative ? -value : value;
}

void SkipBlanks(std::string_view pattern, std::size_t& i) {
    while (i < pattern.size() && pattern[i] == ' ') ++i;
}

}  // namespace

std::string FormatArgument::Format(std::string_view format) const {
    return std::visit(
        [format](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else {
                return FormatNumber(value, format, std::is_same_v<T, std::int64_t>);
            }
        },
        m_value);
}

std::string CompositeFormat::Format(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    const std::vector<FormatArgument> values(arguments);
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // A placeholder consumes its own closing brace further down, so a '}' met here is literal
        // text and has to be doubled.
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatError(kBadFormat);
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // Tested before a placeholder is parsed, so "{{0}}" comes out as the text "{0}".
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        const int index = ReadNumber(pattern, i, false);
        SkipBlanks(pattern, i);
        int alignment = 0;
        if (i < pattern.size() && pattern[i] == ',') {
            ++i;
            SkipBlanks(pattern, i);
            alignment = ReadNumber(pattern, i, true);
            SkipBlanks(pattern, i);
        }
        std::string format;
        if (i < pattern.size() && pattern[i] == ':') {
            ++i;
            while (i < pattern.size() && pattern[i] != '}') {
                if (pattern[i] == '{') throw FormatError(kBadFormat);
                format += pattern[i++];
            }
        }
        if (i >= pattern.size() || pattern[i] != '}') throw FormatError(kBadFormat);
        ++i;
        // Comes after the closing brace check, so a malformed placeholder reports kBadFormat even
        // when its index is too large as well. The index cannot be negative, as it was read
        // without a sign.
        if (index >= static_cast<int>(values.size())) throw FormatError(kBadIndex);

        std::string text = values[static_cast<std::size_t>(index)].Format(format);
        // The width is a minimum and longer text is not cut. For 42, "{0,5}" puts three blanks in
        // front and "{0,-5}" puts them behind.
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        if (text.size() < width) {
            const std::string padding(width - text.size(), ' ');
            text = alignment < 0 ? text + padding : padding + text;
        }
        out += text;
    }
    return out;
}

}  // namespace varno
