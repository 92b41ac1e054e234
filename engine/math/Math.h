#pragma once
// Vector, quaternion and colour types of the engine (glm underneath) and a few helpers.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>

namespace varno::engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

inline Quaternion IdentityRotation() { return Quaternion(1, 0, 0, 0); }
// Rotation from Euler angles in degrees, applied Z, then X, then Y (as the engine's editors show them).
Quaternion EulerDegrees(float x, float y, float z);
Vector3 ToEulerDegrees(const Quaternion& q);
// The rotation that turns forward (+Z) onto `forward` with its up as near `up` as can be.
// Looking straight along `up` leaves the roll open and another up is picked; a zero
// forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
// A blend of two rotations the short way round, normalised; t is clamped to 0..1.
Quaternion LerpRotation(const Quaternion& a, const Quaternion& b, float t);

}  // namespace varno::engine
