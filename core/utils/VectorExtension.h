#pragma once
// Vector helpers: the quadratic curve point used by flying coins, 2D/3D list
// conversions and text forms for logs. Components print in their shortest round-trip
// form, so a logged position reads back exactly.
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace varno {

class VectorExtension final {
public:
    VectorExtension() = delete;

    // Quadratic Bezier point; t is clamped to 0..1.
    static engine::Vector2 GetBezierCurvePoint(const engine::Vector2& p0, const engine::Vector2& p1,
                                               const engine::Vector2& p2, float t);
    static engine::Vector3 GetBezierCurvePoint(const engine::Vector3& p0, const engine::Vector3& p1,
                                               const engine::Vector3& p2, float t);

    // Widening sets z = 0; narrowing drops z.
    static std::vector<engine::Vector3> ToVector3List(const std::vector<engine::Vector2>& points);
    static std::vector<engine::Vector2> ToVector2List(const std::vector<engine::Vector3>& points);

    // "(x, y)", "(x, y, z)", "(x, y, z, w)".
    static std::string ToString(const engine::Vector2& v);
    static std::string ToString(const engine::Vector3& v);
    static std::string ToString(const engine::Vector4& v);

    // "<color=#RRGGBB>[name (x, y)]</color>" and the 3D/4D forms, for coloured log lines.
    static std::string ToColoredString(const engine::Vector2& v, std::string_view name, const engine::Color& color);
    static std::string ToColoredString(const engine::Vector3& v, std::string_view name, const engine::Color& color);
    static std::string ToColoredString(const engine::Vector4& v, std::string_view name, const engine::Color& color);

    // The colour as six upper-case hex digits, each channel clamped to 0..1 and rounded.
    static std::string ToHexRGB(const engine::Color& color);
};

}  // namespace varno
