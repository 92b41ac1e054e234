#pragma once
// Composite format strings as the result widgets' content writes them: "Level {0}",
// "{0:0}%", "{0:0.00} CpS", "{0}st!". A placeholder is "{index[,alignment][:format]}":
//   index      0-based position of the value
//   alignment  minimum width; positive pads on the left, negative on the right
//   format     for numbers, a custom numeric format (NumberFormat: "0", "0.00", "#,0") or
//              one of the standard ones F/N (fixed, grouped; 2 decimals unless a precision
//              follows) and D (integers, at least that many digits); ignored for text
// "{{" and "}}" stand for literal braces. Without a format a number prints in its plain
// form ("0.5", "7"). A placeholder naming a value that was not given, or an unbalanced
// brace, throws FormatError, so a broken content format is noticed where it is used.
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace varno {

class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class FormatArgument {
public:
    FormatArgument(int value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArgument(std::int64_t value) : m_value(value) {}
    FormatArgument(float value) : m_value(value) {}
    FormatArgument(double value) : m_value(value) {}
    FormatArgument(std::string_view value) : m_value(std::string(value)) {}
    FormatArgument(const char* value) : m_value(std::string(value)) {}
    FormatArgument(std::string value) : m_value(std::move(value)) {}

    // The value in the given format (see above).
    std::string Format(std::string_view format) const;

private:
    std::variant<std::int64_t, float, double, std::string> m_value;
};

class CompositeFormat final {
public:
    CompositeFormat() = delete;

    static std::string Format(std::string_view pattern, std::initializer_list<FormatArgument> arguments);
};

}  // namespace varno
