#pragma once
// Triangulator: ear clipping of a simple polygon given clockwise in the x/y plane (x right,
// y up; z is ignored). Each pass walks the outline once from vertex 0, clipping every ear
// it meets and dropping collinear vertices; the vertices it keeps are triangulated by the
// next pass.
//
// A polygon that is not clockwise (or is degenerate) has no ears the walk can clip: a pass
// that removes nothing ends the work, and the triangles found so far are the answer (none
// for a counter-clockwise polygon), rather than passing the same outline on for ever.
#include "engine/math/Math.h"

#include <span>
#include <vector>

namespace varno::techart {

namespace engine = varno::engine;

class Triangulator {
public:
    // Indices into `vertices`, three per triangle, each triangle clockwise.
    static std::vector<int> Execute(std::span<const engine::Vector3> vertices);

    // The sign (-1, 0, +1) of the z component of cross(c - b, b - a): +1 for a clockwise turn.
    static int Orientation(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);
    static bool ClockWise(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c) {
        return Orientation(a, b, c) == 1;
    }

private:
    static std::vector<int> ExecuteRecursively(std::span<const engine::Vector3> vertices);
    static bool AnyInside(std::span<const engine::Vector3> vertices, int a, int b, int c);
};

}  // namespace varno::techart
