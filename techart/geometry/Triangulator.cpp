/*
 * Turns an outline into index triples by repeated passes over a shrinking polygon. Orientation
 * decides whether a corner is convex and AnyInside whether another vertex blocks the cut. Each
 * recursive call numbers its vertices from 0, so its result is mapped back on return.
 */
#include "techart/geometry/Triangulator.h"

namespace varno::techart {

// For (0,0), (0,1), (1,1) the z component is 1 * 1 - 0 * 0 = 1: a clockwise turn.
int Triangulator::Orientation(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c) {
    const float z = glm::cross(c - b, b - a).z;
    return z > 0.0f ? 1 : (z < 0.0f ? -1 : 0);
}

std::vector<int> Triangulator::Execute(std::span<const engine::Vector3> vertices) { return ExecuteRecursively(vertices); }

bool Triangulator::AnyInside(std::span<const engine::Vector3> vertices, int a, int b, int c) {
    for (int p = 0; p < static_cast<int>(vertices.size()); ++p) {
        if (p == a || p == b || p == c) continue;
        const engine::Vector3& v = vertices[static_cast<std::size_t>(p)];
        // The tests are strict, so a vertex lying exactly on an edge does not block the ear.
        if (ClockWise(vertices[a], vertices[b], v) && ClockWise(vertices[b], vertices[c], v) &&
            ClockWise(vertices[c], vertices[a], v))
            return true;
    }
    return false;
}

std::vector<int> Triangulator::ExecuteRecursively(std::span<const engine::Vector3> vertices) {
    std::vector<int> triangles;
    const int count = static_cast<int>(vertices.size());
    if (count < 3) return triangles;
    std::vector<int> keptIndices;
    std::vector<engine::Vector3> keptVertices;
    int anchor = 0;
    int candidate = 1;
    for (;;) {
        keptIndices.push_back(anchor);
        keptVertices.push_back(vertices[static_cast<std::size_t>(anchor)]);
        for (;;) {
            const int next = (candidate + 1) % count;
            // Next is 1 only when the candidate has wrapped round to vertex 0, which ends the
            // pass. Two or fewer kept vertices leave nothing to triangulate.
            if (next == 1) {
                // A pass that kept every vertex would hand the same outline on unchanged.
                if (keptIndices.size() <= 2 || static_cast<int>(keptIndices.size()) == count) return triangles;
                for (int index : ExecuteRecursively(keptVertices))
                    triangles.push_back(keptIndices[static_cast<std::size_t>(index)]);
                return triangles;
            }
            const int turn = Orientation(vertices[anchor], vertices[candidate], vertices[next]);
            if (turn == 0) {
                candidate = next;
                continue;
            }
            if (turn == 1 && !AnyInside(vertices, anchor, candidate, next)) {
                // The anchor stays while the clipped corner is left out of the kept lists. A
                // clockwise square gives (0, 1, 2), then (0, 2, 3), and is finished in one pass.
                triangles.insert(triangles.end(), {anchor, candidate, next});
                candidate = next;
                continue;
            }
            // The corner cannot be cut in this pass, so it is kept and becomes the next anchor.
            anchor = candidate;
            candidate = next;
            break;
        }
    }
}

}  // namespace varno::techart
