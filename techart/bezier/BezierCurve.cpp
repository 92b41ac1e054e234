/*
 * Evaluates a cubic segment by repeated interpolation, gives its derivative in closed form, and
 * finds a parameter for a point by sampling. The functions keep no state, and CubeInverse relies
 * on Cube for its samples.
 */
#include "techart/bezier/BezierCurve.h"

#include <limits>

namespace varno::techart {

engine::Vector3 BezierCurve::Square(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                    float t) {
    t = engine::Clamp01(t);
    return engine::Lerp(engine::Lerp(p0, p1, t), engine::Lerp(p1, p2, t), t);
}

// Blends the quadratics over the first and last three points. At t = 0.5 the four points weigh
// 1/8, 3/8, 3/8 and 1/8.
engine::Vector3 BezierCurve::Cube(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                  const engine::Vector3& p3, float t) {
    t = engine::Clamp01(t);
    return engine::Lerp(Square(p0, p1, p2, t), Square(p1, p2, p3, t), t);
}

// At t = 0 this is 3(p1 - p0) and at t = 1 it is 3(p3 - p2), so it is zero where a handle lies on
// its anchor.
engine::Vector3 BezierCurve::Tangent(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                     const engine::Vector3& p3, float t) {
    const float u = 1.0f - t;
    return -3.0f * u * u * p0 + (3.0f * u * u - 6.0f * u * t) * p1 + (6.0f * u * t - 3.0f * t * t) * p2 +
           3.0f * t * t * p3;
}

float BezierCurve::CubeInverse(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                               const engine::Vector3& p3, const engine::Vector3& point, float& distance) {
    constexpr int kSamples = 100;
    distance = std::numeric_limits<float>::max();
    float best = 0.0f;
    for (int i = 0; i < kSamples; ++i) {
        const float t = static_cast<float>(i) * 0.01f;
        const float d = glm::distance(Cube(p0, p1, p2, p3, t), point);
        // The strict comparison keeps the smallest t when samples are equally near, as where a
        // curve crosses itself.
        if (d < distance) {
            distance = d;
            best = t;
        }
    }
    return best;
}

}  // namespace varno::techart
