/*
 * Computes points on a three-point curve, converts point lists between 2D and 3D, and turns
 * vectors and colours into text. The public overloads are thin: curve points go through one Bezier
 * template and vector text through one Components template, so a change there reaches each
 * dimension. The coloured forms wrap ToString's result in a tag built from ToHexRGB. Nothing is
 * stored between calls.
 */
#include "core/utils/VectorExtension.h"

#include "engine/debug/ValueText.h"

#include <fmt/format.h>

#include <cmath>

namespace varno {
namespace {

template <typename V>
V Bezier(const V& p0, const V& p1, const V& p2, float t) {
    // Clamping keeps the result on the curve: t below 0 gives p0, t above 1 gives p2.
    t = engine::Clamp01(t);
    // Repeated interpolation: with p0 = 0, p1 = 10, p2 = 0 and t = 0.25, a is 2.5, b is 7.5 and
    // the result is 3.75. The curve is pulled towards p1 without reaching it.
    V a = glm::mix(p0, p1, t);
    V b = glm::mix(p1, p2, t);
    return glm::mix(a, b, t);
}

template <typename V>
std::string Components(const V& v) {
    std::string out;
    // The component count comes from the vector type, so one body serves 2, 3 and 4 components.
    for (int i = 0; i < V::length(); ++i) {
        if (i > 0) out += ", ";
        out += FloatToString(v[i]);
    }
    return out;
}

// The clamp keeps the value within two hex digits. In the default rounding mode 0.5 becomes 127.5,
// then 128, printed as 80.
int Channel(float c) { return static_cast<int>(std::nearbyint(engine::Clamp01(c) * 255.0f)); }

}  // namespace

engine::Vector2 VectorExtension::GetBezierCurvePoint(const engine::Vector2& p0, const engine::Vector2& p1,
                                                     const engine::Vector2& p2, float t) {
    return Bezier(p0, p1, p2, t);
}

engine::Vector3 VectorExtension::GetBezierCurvePoint(const engine::Vector3& p0, const engine::Vector3& p1,
                                                     const engine::Vector3& p2, float t) {
    return Bezier(p0, p1, p2, t);
}

std::vector<engine::Vector3> VectorExtension::ToVector3List(const std::vector<engine::Vector2>& points) {
    std::vector<engine::Vector3> result;
    result.reserve(points.size());
    for (const auto& p : points) result.emplace_back(p.x, p.y, 0.0f);
    return result;
}

std::vector<engine::Vector2> VectorExtension::ToVector2List(const std::vector<engine::Vector3>& points) {
    std::vector<engine::Vector2> result;
    result.reserve(points.size());
    for (const auto& p : points) result.emplace_back(p.x, p.y);
    return result;
}

std::string VectorExtension::ToString(const engine::Vector2& v) { return "(" + Components(v) + ")"; }
std::string VectorExtension::ToString(const engine::Vector3& v) { return "(" + Components(v) + ")"; }
std::string VectorExtension::ToString(const engine::Vector4& v) { return "(" + Components(v) + ")"; }

std::string VectorExtension::ToColoredString(const engine::Vector2& v, std::string_view name,
                                             const engine::Color& color) {
    return fmt::format("<color=#{}>[{} {}]</color>", ToHexRGB(color), name, ToString(v));
}
std::string VectorExtension::ToColoredString(const engine::Vector3& v, std::string_view name,
                                             const engine::Color& color) {
    return fmt::format("<color=#{}>[{} {}]</color>", ToHexRGB(color), name, ToString(v));
}
std::string VectorExtension::ToColoredString(const engine::Vector4& v, std::string_view name,
                                             const engine::Color& color) {
    return fmt::format("<color=#{}>[{} {}]</color>", ToHexRGB(color), name, ToString(v));
}

std::string VectorExtension::ToHexRGB(const engine::Color& color) {
    return fmt::format("{:02X}{:02X}{:02X}", Channel(color.r), Channel(color.g), Channel(color.b));
}

}  // namespace varno
