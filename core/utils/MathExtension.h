#pragma once
// Double-precision interpolation for amounts (coins) that floats would round.
#include <algorithm>

namespace varno {

class MathExtension final {
public:
    MathExtension() = delete;

    static double Lerp(double a, double b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
};

}  // namespace varno
