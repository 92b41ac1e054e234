#pragma once
// Text helpers: the simpler "K"/"M" amount form and a few string operations.
#include <cstdint>
#include <string>
#include <string_view>

namespace varno {

enum class StringComparison {
    Ordinal,            // exact, byte for byte
    OrdinalIgnoreCase,  // ASCII letters compared without case
};

class StringUtils final {
public:
    StringUtils() = delete;

    static constexpr int C_THOUSAND = 1000;
    static constexpr int C_MILLION = 1000000;

    // "2.50M", "1.50K", or the plain number below a thousand (and for negatives).
    static std::string ToFormatedValue(int a);
    static std::string ToFormatedValue(std::int64_t a);
    // Truncated to a whole number first (NaN counts as 0, out-of-range values saturate).
    static std::string ToFormatedValue(double a);

    // `str` with [startIndex, endIndex) replaced by `newString`; throws std::out_of_range
    // when the range does not lie inside `str`.
    static std::string ReplaceSubstr(std::string_view str, std::size_t startIndex, std::size_t endIndex,
                                     std::string_view newString);

    // `str` without the suffix (prefix) when it ends (starts) with it, otherwise `str`.
    static std::string RemoveSuffix(std::string_view str, std::string_view suffix,
                                    StringComparison comparison = StringComparison::Ordinal);
    static std::string RemovePrefix(std::string_view str, std::string_view prefix,
                                    StringComparison comparison = StringComparison::Ordinal);

    // "PascalToKebab" gives "pascal-to-kebab", "HTTPServer" gives "http-server".
    static std::string PascalToKebabCase(std::string_view str);
};

}  // namespace varno
