/*
 * Owns the path's three lists and carries out the edits on them. An edit checks its index, changes
 * points, rotations and scales together, lets the butificator adjust nearby handles where needed,
 * and then notifies listeners, who thus see the finished path. Reset is the exception and notifies
 * nobody. Reading goes through a BezierTransform that points at these lists.
 */
#include "techart/bezier/BezierData.h"

#include "engine/debug/Log.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace varno::techart {

BezierData::BezierData() { Reset(); }

// The copy's helpers work on its own lists, never on the original's.
BezierData::BezierData(const BezierData& other) : engine::Behaviour(other), lists(other.lists) {}


void BezierData::Reset() {
    lists.points = {{0, 0, -1}, {0, 0, 1}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}, {0, 0, 7}, {0, 0, 9}};
    lists.rotations.assign(3, engine::IdentityRotation());
    lists.scales.assign(3, engine::Vector3(1.0f));
}

void BezierData::SetPath(std::vector<engine::Vector3> points, std::vector<engine::Quaternion> rotations,
                         std::vector<engine::Vector3> scales) {
    // Seven points give 3 anchors. The size test comes before the subtraction below, which would
    // wrap around for an empty list.
    const std::size_t anchors = (points.size() + 2) / 3;
    if (points.size() < 4 || (points.size() - 1) % 3 != 0 || rotations.size() != anchors || scales.size() != anchors)
        throw std::invalid_argument(fmt::format(
            "A Bezier path needs 3n + 1 points (n >= 1) and one rotation and scale per anchor; got {} points, "
            "{} rotations, {} scales",
            points.size(), rotations.size(), scales.size()));
    // Reached only after the checks, so a rejected call leaves the old path untouched.
    lists.points = std::move(points);
    lists.rotations = std::move(rotations);
    lists.scales = std::move(scales);
    PushChanges();
}

engine::EventToken BezierData::SubscribeOnChanges(std::function<void()> listener) {
    return onChanged.Subscribe(std::move(listener));
}

void BezierData::UnsubscribeOnChanges(engine::EventToken token) { onChanged.Unsubscribe(token); }

void BezierData::PushChanges() { onChanged.Invoke(); }

void BezierData::AddControlPoint(int leftIndex, const engine::Vector3& worldPoint) {
    auto& p = lists.points;
    if (leftIndex < 0 || !BezierLists::IsAnchor(leftIndex) || leftIndex + 3 >= static_cast<int>(p.size())) {
        engine::Log::Warning("Bezier path '{}': {} starts no segment; no anchor inserted", name(), leftIndex);
        return;
    }
    // The points are stored in the object's local space, so the world point is converted before it
    // is compared or inserted.
    const engine::Vector3 local = transform().InverseTransformPoint(worldPoint);
    // Must be read before the insertion, while leftIndex still describes the old segment.
    const engine::Vector3 d = Transform().GetTangent(leftIndex, local);
    const float m = 0.25f * glm::length(p[leftIndex + 3] - p[leftIndex]);
    // Goes between the segment's two handles, which puts the new anchor at leftIndex + 3. With z
    // values -1, 1, 2, 4 and a local point at 1.5, m is 1.25 and the list becomes -1, 1, 0.25,
    // 1.5, 2.75, 2, 4.
    p.insert(p.begin() + leftIndex + 2, {local - d * m, local, local + d * m});

    const int c = leftIndex / 3;
    // A placeholder that keeps the lists aligned; SmoothEdges below replaces it with the blend of
    // the neighbours' rotations.
    lists.rotations.insert(lists.rotations.begin() + c + 1, engine::IdentityRotation());
    lists.scales.insert(lists.scales.begin() + c + 1, (lists.scales[c] + lists.scales[c + 1]) * 0.5f);
    bezierButificator.SmoothEdges(leftIndex + 3);
    PushChanges();
}

void BezierData::RemoveControlPoint(int index) {
    auto& p = lists.points;
    const int count = static_cast<int>(p.size());
    // The range is tested as well because a negative multiple of 3 would pass IsAnchor.
    if (index < 0 || index >= count || !BezierLists::IsAnchor(index)) {
        engine::Log::Warning("Bezier path '{}': point {} is no anchor; nothing removed", name(), index);
        return;
    }
    if (count <= 4) {
        engine::Log::Warning("Bezier path '{}' has one segment; its anchors stay", name());
        return;
    }
    // Taken from the index before anything is erased; it selects the matching rotation and scale
    // below.
    const int c = index / 3;
    if (index == 0) {
        p.erase(p.begin(), p.begin() + 3);
    } else if (index == count - 1) {
        p.erase(p.end() - 3, p.end());
    } else {
        // Takes the anchor with the handle on either side. Removing 3 from ten points drops 2, 3
        // and 4, and the old points 1 and 5 become the handles of the joined segment.
        p.erase(p.begin() + index - 1, p.begin() + index + 2);
    }
    lists.rotations.erase(lists.rotations.begin() + c);
    lists.scales.erase(lists.scales.begin() + c);
    if (index != 0 && index != count - 1) {
        // The gap's right anchor now stands at `index`; its neighbours' handles are rebuilt,
        // nearest the ends of the path where the gap is at one.
        const int middle = std::clamp(index, 3, static_cast<int>(p.size()) - 4);
        bezierButificator.RebuildControls(middle);
    }
    PushChanges();
}

// Listeners are notified for an index in range even if the rule left the path as it was.
void BezierData::Butify(int index) {
    if (index < 0 || index >= static_cast<int>(lists.points.size())) return;
    bezierButificator.Butify(index);
    PushChanges();
}

void BezierData::MoveThrough(float step, const PositionVisitor& onPosition) const {
    // Written as a negation so that NaN is refused as well.
    if (!(step > 0.0f)) {
        engine::Log::Warning("Bezier path '{}': a walk needs a positive step, not {}", name(), step);
        return;
    }
    const int count = static_cast<int>(lists.points.size());
    const BezierTransform reader = Transform();
    // The small addition keeps a quotient just under a whole number from losing its last step. A
    // step of 0.25 gives 4 visits per segment, 0.3 gives 3 and ends at t = 0.9, and a step of 2
    // gives none.
    const int steps = static_cast<int>(std::floor(1.0f / step + 1e-4f));
    // With 7 points the segments start at 0 and 3. The walk begins at k = 1, so the first anchor
    // of the path is not visited.
    for (int start = 0; start < count - 3; start += 3)
        for (int k = 1; k <= steps; ++k) {
            const float t = std::min(1.0f, static_cast<float>(k) * step);
            onPosition(start, reader.GetPosition(start, t), reader.GetWorldRotation(start, t),
                       reader.GetWorldScale(start, t));
        }
}

}  // namespace varno::techart
