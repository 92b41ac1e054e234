#pragma once
// Custom numeric format strings ("0", "0.00", "#", "#,0", ...) with invariant-culture
// symbols ("." decimal point, "," group separator), as the texts and the content data
// write them. Supported in a format:
//   0        digit or zero          #   digit if significant
//   .        decimal point (first one; no point is shown when no decimals are)
//   ,        between integer placeholders: group thousands; right before the decimal
//            point or after the last integer placeholder: divide by 1000 per comma
//   %        multiply by 100 and show "%"
//   'x' "x"  quoted literal text    \x  escaped character
//   anything else is copied as it is.
// One section only (";" is copied as text). Rounding is half away from zero on the
// decimal digits: doubles to 15 significant digits first, floats to 7, integers exact.
// An empty format gives the plain shortest form. NaN and infinities print as "NaN",
// "Infinity", "-Infinity"; a negative value that rounds to zero prints without sign.
#include <cstdint>
#include <string>
#include <string_view>

namespace varno {

class NumberFormat final {
public:
    NumberFormat() = delete;

    static std::string Format(double value, std::string_view format);
    static std::string Format(float value, std::string_view format);
    static std::string Format(std::int64_t value, std::string_view format);
    static std::string Format(std::int32_t value, std::string_view format) {
        return Format(static_cast<std::int64_t>(value), format);
    }
};

}  // namespace varno
