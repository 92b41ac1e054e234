/*
 * Builds and takes apart rotations for the types in Math.h. EulerDegrees and ToEulerDegrees are a
 * pair and must keep the same axis order: change one and the other stops being its inverse.
 */
#include "engine/math/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace varno::engine {

Quaternion EulerDegrees(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(glm::radians(x), Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(glm::radians(y), Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(glm::radians(z), Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 ToEulerDegrees(const Quaternion& q) {
    // Inverse of EulerDegrees (Y * X * Z order).
    Matrix4 m = glm::mat4_cast(q);
    // With Y * X * Z, column 2 is (cos x sin y, -sin x, cos x cos y), so this element gives x
    // alone. The clamp keeps rounding just past 1 from making asin return NaN.
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // At x near ±90 degrees, y and z turn about the same line and cos x is almost 0, so z is
        // fixed at 0 and y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto deg = [](float r) {
        // Negative angles wrap, so -10 comes out as 350.
        float d = glm::degrees(r);
        return d < 0 ? d + 360.0f : d;
    };
    return {deg(x), deg(y), deg(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    constexpr float kTiny = 1e-12f;
    if (glm::dot(forward, forward) < kTiny) return IdentityRotation();
    const Vector3 direction = glm::normalize(forward);
    Vector3 u = up;
    // An `up` that is zero or parallel to the direction leaves no cross product to build the side
    // axis from. Looking along +Y with the default up takes +Z instead.
    if (glm::dot(u, u) < kTiny || glm::length(glm::cross(direction, glm::normalize(u))) < 1e-5f)
        u = std::abs(direction.z) < 0.9f ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
    return glm::quatLookAtLH(direction, glm::normalize(u));
}

Quaternion LerpRotation(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation. Flipping b when the dot is negative takes the short way and
    // keeps the blend of two unit quaternions away from zero length before it is normalised.
    const Quaternion to = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + to * t);
}

}  // namespace varno::engine
