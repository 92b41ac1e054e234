#pragma once
// SplinePath: the geometry of a spline, measured by distance along it. Consecutive points
// are joined by straight segments; inner points turn sharply or along an arc (see
// SplinePoint.h). Everything is in the points' own space; the Spline component
// (engine/spline/Spline.h) places a path in the world.
//
// Lengths and pieces are cached and rebuilt on the first query after the points changed,
// reusing their storage, so evaluating a path that does not change never allocates.
//
// A rounded corner takes at most half of each neighbouring segment, so two rounded corners
// never overlap; a radius too large for that is reduced to fit. A corner that doubles back
// (a turn of nearly 180 degrees) stays sharp, since no arc of any size fits it. Points at
// the same place as their predecessor add no length and are reached together with it.
#include "engine/math/Math.h"
#include "engine/spline/SplinePoint.h"

#include <span>
#include <vector>

namespace varno::engine {

// Where the path is at one distance: the position and the unit direction of travel.
struct SplineSample {
    Vector3 position{0.0f};
    Vector3 tangent{0.0f, 0.0f, 1.0f};
};

class SplinePath {
public:
    // --- editing; indexes out of range throw std::out_of_range ---
    void AddPoint(const SplinePoint& point);
    // Before the point now at `index`; `index` == Count() appends.
    void InsertPoint(int index, const SplinePoint& point);
    void SetPoint(int index, const SplinePoint& point);
    void RemovePoint(int index);
    void Clear();
    void Reserve(int count);

    int Count() const { return static_cast<int>(m_points.size()); }
    bool Empty() const { return m_points.empty(); }
    const SplinePoint& Point(int index) const;
    std::span<const SplinePoint> Points() const { return m_points; }

    // --- measuring ---
    float Length() const;
    // The distance along the path at which point `index` is reached: 0 for the first, the
    // length for the last, the middle of its arc for a rounded corner.
    float PointDistance(int index) const;
    // The first point reached at or after `distance` (Count() when none is).
    int FirstPointAtOrAfter(float distance) const;

    // --- evaluating; distances are clamped to [0, Length()] ---
    // An empty path is at the origin and a path without length at its first point; both
    // then face forward (+Z).
    SplineSample Evaluate(float distance) const;
    Vector3 PositionAt(float distance) const { return Evaluate(distance).position; }
    Vector3 TangentAt(float distance) const { return Evaluate(distance).tangent; }

private:
    // A straight piece runs from `origin` along `along`. An arc starts at
    // origin - across * radius heading along `along` and turns towards `across` about the
    // centre `origin` by `angle` radians.
    struct Piece {
        float start = 0.0f;
        float length = 0.0f;
        Vector3 origin{0.0f};
        Vector3 along{0.0f, 0.0f, 1.0f};
        Vector3 across{0.0f};
        float radius = 0.0f;
        float angle = 0.0f;
        bool arc = false;
    };
    struct Corner {
        float trim = 0.0f;  // how far before and after the point the arc starts and ends
        Piece arc;
        bool rounded = false;
    };

    void CheckIndex(int index, int end, const char* operation) const;
    void Touch() { m_dirty = true; }
    void Rebuild() const;
    Corner CornerAt(int index) const;
    void AddLine(const Vector3& from, const Vector3& to, float& distance) const;

    std::vector<SplinePoint> m_points;
    mutable std::vector<Piece> m_pieces;
    mutable std::vector<float> m_pointDistances;
    mutable float m_length = 0.0f;
    mutable bool m_dirty = false;
};

}  // namespace varno::engine
