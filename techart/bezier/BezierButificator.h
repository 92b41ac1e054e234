#pragma once
// BezierButificator: smooths a Bezier path's handles around an anchor, so that the curve
// passes through it without a kink, and evens out the anchor's rotation and scale between
// its neighbours'. Every rule reads the positions it needs before it writes any.
//
// In the rules, A to G are the points middle - 3 to middle + 3 (D the anchor being
// smoothed, B C and E F the handles on either side, A and G the neighbouring anchors).
#include "techart/bezier/BezierPath.h"

namespace varno::techart {

class BezierButificator {
public:
    BezierButificator() = default;
    explicit BezierButificator(BezierLists* lists) : lists(lists) {}

    // The first point rebuilds the controls of the second anchor; the last point those of
    // the anchor before the last; an inner anchor smooths the segments around it. Paths
    // too short for the rule are left as they are.
    void Butify(int index);

    // Handles along the lines towards the neighbours, each half as long as its reach.
    void RebuildControls(int middle);
    // Handles parallel to the line through the neighbours, a quarter of it long; the far
    // handles of the neighbours line up with them.
    void SmoothSegments(int middle);
    // After an anchor was inserted: only the neighbours' handles towards it are rebuilt.
    void SmoothEdges(int middle);

private:
    bool HasNeighbours(int middle) const;
    void MirrorHandle(int i, int s);
    void SmoothRotationAndScale(int c);

    BezierLists* lists = nullptr;
};

}  // namespace varno::techart
