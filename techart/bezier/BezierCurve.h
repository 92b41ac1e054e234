#pragma once
// Cubic Bezier mathematics over one segment p0..p3 (p0 and p3 the anchors, p1 and p2 the
// handles).
#include "engine/math/Math.h"

namespace varno::techart {

namespace engine = varno::engine;

class BezierCurve {
public:
    // The quadratic curve at t (clamped to 0..1).
    static engine::Vector3 Square(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2, float t);
    // The cubic curve at t (clamped to 0..1).
    static engine::Vector3 Cube(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                const engine::Vector3& p3, float t);
    // The curve's derivative at t (not clamped, not normalised).
    static engine::Vector3 Tangent(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                   const engine::Vector3& p3, float t);
    // The t of the curve's sample nearest `point` among 100 samples (t = 0, 0.01, ... 0.99),
    // and that sample's distance in `distance`.
    static float CubeInverse(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                             const engine::Vector3& p3, const engine::Vector3& point, float& distance);
};

}  // namespace varno::techart
