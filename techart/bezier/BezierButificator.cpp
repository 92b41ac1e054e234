/*
 * Recomputes the handles around a chosen anchor and sets that anchor's rotation and scale halfway
 * between its neighbours'. Butify picks the rule by where the point sits in the path, and the
 * rules check HasNeighbours first, so an unsuitable index changes nothing. Results go straight
 * into the lists behind the pointer, which must be set before any call; telling listeners is left
 * to the caller.
 */
#include "techart/bezier/BezierButificator.h"

#include <glm/geometric.hpp>

namespace varno::techart {
namespace {

using engine::Vector3;

// A zero vector stays zero instead of becoming NaN, so a handle lying on its anchor stays there.
Vector3 Normalised(const Vector3& v) { return glm::dot(v, v) > 0.0f ? glm::normalize(v) : Vector3(0.0f); }

// Half of how far x reaches beyond y along n.
float Reach(const Vector3& x, const Vector3& y, const Vector3& n) { return 0.5f * glm::dot(x - y, n); }

}  // namespace

// Needs a full segment on both sides: with 7 points, 3 is the one index that passes.
bool BezierButificator::HasNeighbours(int middle) const {
    return middle >= 3 && middle + 3 < static_cast<int>(lists->points.size()) && BezierLists::IsAnchor(middle);
}

void BezierButificator::Butify(int index) {
    const int count = static_cast<int>(lists->points.size());
    if (index == 0) RebuildControls(3);
    else if (index == count - 1) RebuildControls(count - 4);
    else SmoothSegments(index);
}

// On the z values -1, 1, 2, 4, 6, 7, 9 with middle 3, the handles 1, 2, 6, 7 become 0.5, 2.5, 5.5,
// 7.5. The anchors do not move.
void BezierButificator::RebuildControls(int middle) {
    if (!HasNeighbours(middle)) return;
    auto& p = lists->points;
    const Vector3 A = p[middle - 3], B = p[middle - 2], C = p[middle - 1], D = p[middle], E = p[middle + 1],
                  F = p[middle + 2], G = p[middle + 3];
    const Vector3 nB = Normalised(B - A), nF = Normalised(F - G), nE = Normalised(E - D), nC = Normalised(C - D);
    p[middle - 2] = A + nB * Reach(C, A, nB);
    p[middle + 2] = G + nF * Reach(E, G, nF);
    p[middle + 1] = D + nE * Reach(F, D, nE);
    p[middle - 1] = D + nC * Reach(B, D, nC);
    SmoothRotationAndScale(middle / 3);
}

void BezierButificator::SmoothSegments(int middle) {
    if (!HasNeighbours(middle)) return;
    auto& p = lists->points;
    const Vector3 A = p[middle - 3], D = p[middle], G = p[middle + 3];
    // For A (0,0,0), D (4,4,0), G (8,0,0), k is (0,2,0): the outer handles become (0,2,0) and
    // (8,2,0), the inner ones (2,4,0) and (6,4,0).
    const Vector3 k = 0.25f * ((D - A) + (D - G));
    p[middle - 2] = A + k;
    p[middle + 2] = G + k;
    p[middle + 1] = D + 0.25f * (G - A);
    p[middle - 1] = D + 0.25f * (A - G);
    // At an end of the path the neighbour has no handle on its other side, so there is nothing to
    // line up with.
    if (middle - 4 >= 0) MirrorHandle(middle - 2, -1);
    if (middle + 4 < static_cast<int>(p.size())) MirrorHandle(middle + 2, +1);
    SmoothRotationAndScale(middle / 3);
}

void BezierButificator::SmoothEdges(int middle) {
    if (!HasNeighbours(middle)) return;
    auto& p = lists->points;
    const Vector3 A = p[middle - 3], B = p[middle - 2], C = p[middle - 1], E = p[middle + 1], F = p[middle + 2],
                  G = p[middle + 3];
    const Vector3 nB = Normalised(B - A), nF = Normalised(F - G);
    p[middle - 2] = A + nB * Reach(C, A, nB);
    p[middle + 2] = G + nF * Reach(E, G, nF);
    SmoothRotationAndScale(middle / 3);
}

// Turns handle i to point directly away from the handle across its anchor, keeping its own length.
// s is the step from i towards that anchor.
void BezierButificator::MirrorHandle(int i, int s) {
    auto& p = lists->points;
    const Vector3 anchor = p[i + s], far = p[i + 2 * s];
    p[i] = anchor + Normalised(anchor - far) * glm::length(p[i] - anchor);
}

// c counts anchors, not points. The anchor's former values are discarded: neighbouring scales 1
// and 3 give 2.
void BezierButificator::SmoothRotationAndScale(int c) {
    auto& rotations = lists->rotations;
    if (c >= 1 && c + 1 < static_cast<int>(rotations.size()))
        rotations[c] = engine::LerpRotation(rotations[c - 1], rotations[c + 1], 0.5f);
    auto& scales = lists->scales;
    if (c >= 1 && c + 1 < static_cast<int>(scales.size())) scales[c] = (scales[c - 1] + scales[c + 1]) * 0.5f;
}

}  // namespace varno::techart
