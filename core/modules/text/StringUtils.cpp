/*
 * Shortens amounts to a "K" or "M" form and cuts, replaces or re-cases strings. The amount
 * overloads all end in the 64-bit one, which picks the unit; the double overload first brings its
 * value into that range. The string helpers read views and return new strings, and they judge
 * letter case by ASCII ranges alone, whatever the locale.
 */
#include "core/modules/text/StringUtils.h"

#include "core/modules/text/NumberFormat.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace varno {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

bool Equal(std::string_view a, std::string_view b, StringComparison comparison) {
    // Equal lengths are what allow the loop below to index both views.
    if (a.size() != b.size()) return false;
    if (comparison == StringComparison::Ordinal) return a == b;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    return true;
}

}  // namespace

std::string StringUtils::ToFormatedValue(int a) { return ToFormatedValue(static_cast<std::int64_t>(a)); }

std::string StringUtils::ToFormatedValue(std::int64_t a) {
    const float x = static_cast<float>(a);
    // The unit is chosen before rounding, so 999999 fails this test and prints as "1000.00K".
    // Negatives fail both tests and print in full.
    if (x / C_MILLION >= 1) return NumberFormat::Format(x / C_MILLION, "0.00") + "M";
    if (x / C_THOUSAND >= 1) return NumberFormat::Format(x / C_THOUSAND, "0.00") + "K";
    return std::to_string(a);
}

std::string StringUtils::ToFormatedValue(double a) {
    // A double holds 2^63 exactly but not the int64 maximum, hence >= at the top and a strict < at
    // the bottom, where -2^63 itself still fits. Casting a value outside the range would be
    // undefined.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    std::int64_t whole = 0;
    if (std::isnan(a))
        whole = 0;
    else if (a >= kLimit)
        whole = std::numeric_limits<std::int64_t>::max();
    else if (a < -kLimit)
        whole = std::numeric_limits<std::int64_t>::min();
    else
        whole = static_cast<std::int64_t>(a);
    return ToFormatedValue(whole);
}

std::string StringUtils::ReplaceSubstr(std::string_view str, std::size_t startIndex, std::size_t endIndex,
                                       std::string_view newString) {
    // Together the two tests also keep startIndex within the string. Equal indexes are allowed and
    // insert without removing anything.
    if (startIndex > endIndex || endIndex > str.size())
        throw std::out_of_range("ReplaceSubstr: the range lies outside the string");
    std::string result(str.substr(0, startIndex));
    result += newString;
    result += str.substr(endIndex);
    return result;
}

std::string StringUtils::RemoveSuffix(std::string_view str, std::string_view suffix, StringComparison comparison) {
    // The size test comes first because the subtraction would wrap around for a longer suffix. One
    // occurrence at most is removed.
    if (suffix.size() <= str.size() && Equal(str.substr(str.size() - suffix.size()), suffix, comparison))
        return std::string(str.substr(0, str.size() - suffix.size()));
    return std::string(str);
}

std::string StringUtils::RemovePrefix(std::string_view str, std::string_view prefix, StringComparison comparison) {
    if (prefix.size() <= str.size() && Equal(str.substr(0, prefix.size()), prefix, comparison))
        return std::string(str.substr(prefix.size()));
    return std::string(str);
}

std::string StringUtils::PascalToKebabCase(std::string_view str) {
    if (str.empty()) return {};
    std::string out;
    out.reserve(str.size() + str.size() / 2);
    for (std::size_t i = 0; i < str.size(); ++i) {
        char c = str[i];
        // A capital that starts a capitalised word ("To" in "PascalToKebab") or that
        // follows a small letter ("S" in "fooServer") begins a new word.
        bool startsWord = i > 0 && IsUpper(c) &&
                          ((i + 1 < str.size() && IsLower(str[i + 1])) || IsLower(str[i - 1]));
        // In "HTTPServer" only the "S" qualifies, since a small letter follows it; the capitals
        // before it have capitals on both sides.
        if (startsWord) out += '-';
        out += c;
    }
    // Trims blanks at the ends only; a string of blanks becomes empty.
    auto first = out.begin();
    while (first != out.end() && IsBlank(*first)) ++first;
    auto last = out.end();
    while (last != first && IsBlank(*(last - 1))) --last;
    std::string result(first, last);
    for (auto& c : result) c = ToLower(c);
    return result;
}

}  // namespace varno
