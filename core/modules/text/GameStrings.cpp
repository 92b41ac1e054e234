#include "core/modules/text/GameStrings.h"

#include "core/modules/text/NumberFormat.h"

#include <cmath>
#include <limits>

namespace varno {
namespace {

constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();

// The unit exponent as a float before the floor, so that exact powers of 1000, whose
// double logarithm lands a hair below the whole number, round onto their own unit.
// Non-positive for amounts below 1000 and for what has no logarithm (negatives, NaN).
int UnitExponent(float logBase1000) {
    if (!(logBase1000 >= 1.0f)) return 0;
    return static_cast<int>(std::floor(logBase1000));
}

// At most four characters when there is a decimal point, three otherwise, and no
// separator left dangling at either end.
std::string Shorten(std::string s) {
    bool hasSeparator = s.find_first_of(".,") != std::string::npos;
    std::size_t keep = hasSeparator ? 4 : 3;
    if (s.size() > keep) s.resize(keep);
    auto first = s.find_first_not_of(".,");
    if (first == std::string::npos) return {};
    auto last = s.find_last_not_of(".,");
    return s.substr(first, last - first + 1);
}

std::string WithUnit(const std::string& number, int n) {
    std::string_view name = GameStrings::NUMBERS_NAMES[static_cast<std::size_t>(n - 1)];
    return number + " " + std::string(name.substr(0, 3));
}

}  // namespace

std::string GameStrings::GetMoneyShortVariant(double value, std::string_view defaultFormat) {
    if (!(std::fabs(value) >= kSmallestFloat) || !std::isfinite(value))
        return NumberFormat::Format(value, defaultFormat);

    int n = UnitExponent(static_cast<float>(std::log(value) / std::log(1000.0)));
    if (n <= 0) return NumberFormat::Format(value, defaultFormat);

    constexpr int kLastUnit = static_cast<int>(NUMBERS_NAMES.size());
    if (n > kLastUnit) {
        double wholeUnits = std::trunc(value / std::pow(1000.0, kLastUnit));
        return WithUnit(NumberFormat::Format(wholeUnits, "0"), kLastUnit);
    }

    double v = std::trunc(value / std::pow(1000.0, n) * 100.0) * 0.01;
    return WithUnit(Shorten(NumberFormat::Format(v, "0.00")), n);
}

std::string GameStrings::GetMoneyShortVariant(int value, std::string_view defaultFormat) {
    const float single = static_cast<float>(value);
    if (!(std::fabs(single) >= kSmallestFloat)) return NumberFormat::Format(value, defaultFormat);

    int n = UnitExponent(static_cast<float>(std::log(static_cast<double>(single)) / std::log(1000.0)));
    if (n <= 0) return NumberFormat::Format(value, defaultFormat);

    float v = single / static_cast<float>(std::pow(1000.0, n));
    return WithUnit(Shorten(NumberFormat::Format(v, "0.00")), n);
}

}  // namespace varno
