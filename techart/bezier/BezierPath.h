#pragma once
// The lists a Bezier path is made of, shared by the path component and the helpers that
// read and edit them: positions laid out anchor, handle, handle, anchor, ... (segment k
// uses points 3k to 3k + 3, so a path of n segments has 3n + 1 points), and one rotation
// and one scale per anchor.
#include "engine/math/Math.h"

#include <vector>

namespace varno::techart {

namespace engine = varno::engine;

struct BezierLists {
    std::vector<engine::Vector3> points;
    std::vector<engine::Quaternion> rotations;
    std::vector<engine::Vector3> scales;

    int AnchorCount() const { return (static_cast<int>(points.size()) + 2) / 3; }
    // Whether `index` is an anchor's point rather than a handle's.
    static bool IsAnchor(int index) { return index % 3 == 0; }
};

}  // namespace varno::techart
