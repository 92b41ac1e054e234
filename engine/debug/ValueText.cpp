/*
 * Formats floats and doubles by taking the shortest round-trip digits from std::to_chars and
 * placing the decimal point itself. Both types share ShortestText and differ only in the precision
 * at which large numbers turn to exponent form.
 */
#include "engine/debug/ValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace varno {
namespace {

// General form of the shortest round-trip digits: plain notation while the decimal
// point sits within max(digit count, precision) places, exponent notation otherwise
// or when the number starts more than three zeros after the point.
template <typename F>
std::string ShortestText(F value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    std::string out;
    // Reads the sign bit, since a comparison with zero would miss negative zero, which prints as
    // "-0".
    if (std::signbit(value)) out += '-';
    if (value == 0) return out + "0";

    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    auto e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // 1234.5 arrives as "1.2345e+03": digits "12345", exponent 3, and so four digits before the
    // point.
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    const int digitCount = static_cast<int>(digits.size());
    const int pointPos = exponent + 1;  // digits before the decimal point
    const int maxDigits = std::max(digitCount, precision);

    // As a float, 1e7 has pointPos 8, above 7, and gives "1E+07", while 16777216 has eight digits
    // of its own and stays plain. 0.0001 has pointPos -3 and stays plain; 0.00001 gives "1E-05".
    if (pointPos > maxDigits || pointPos < -3) {
        out += digits[0];
        if (digitCount > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        std::string exp = std::to_string(std::abs(exponent));
        if (exp.size() < 2) exp.insert(0, "0");
        out += exp;
    } else if (pointPos <= 0) {
        out += "0.";
        // 0.05 has pointPos -1, so one zero goes before the 5.
        out.append(static_cast<std::size_t>(-pointPos), '0');
        out += digits;
    } else if (pointPos >= digitCount) {
        out += digits;
        // 1200 has digits "12" and pointPos 4, so two zeros follow.
        out.append(static_cast<std::size_t>(pointPos - digitCount), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(pointPos));
        out += '.';
        out.append(digits, static_cast<std::size_t>(pointPos));
    }
    return out;
}

}  // namespace

std::string FloatToString(float value) { return ShortestText(value, 7); }
std::string DoubleToString(double value) { return ShortestText(value, 15); }
std::string_view BoolToString(bool value) { return value ? "True" : "False"; }

}  // namespace varno
