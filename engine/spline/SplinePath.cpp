/*
 * Turns a list of points into line and arc pieces laid end to end by distance, and samples them.
 * Edits only change the points and mark the cache dirty; the next measuring or evaluating call
 * rebuilds pieces, point distances and total length together. Both cached lists stay sorted by
 * distance, which the binary searches rely on.
 */
#include "engine/spline/SplinePath.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace varno::engine {
namespace {

constexpr float kTinyLength = 1e-6f;
// Turns flatter than this are straight; turns sharper than pi minus this double back.
constexpr float kStraightAngle = 1e-4f;
constexpr float kReversalMargin = 1e-3f;

}  // namespace

// --- editing ---

void SplinePath::CheckIndex(int index, int end, const char* operation) const {
    // `end` is exclusive. InsertPoint passes Count() + 1 so that appending is allowed; the other
    // callers pass Count().
    if (index < 0 || index >= end)
        throw std::out_of_range(fmt::format("SplinePath.{}: index {} is outside 0..{}", operation, index, end - 1));
}

void SplinePath::AddPoint(const SplinePoint& point) {
    m_points.push_back(point);
    Touch();
}

void SplinePath::InsertPoint(int index, const SplinePoint& point) {
    CheckIndex(index, Count() + 1, "InsertPoint");
    m_points.insert(m_points.begin() + index, point);
    Touch();
}

void SplinePath::SetPoint(int index, const SplinePoint& point) {
    CheckIndex(index, Count(), "SetPoint");
    m_points[static_cast<std::size_t>(index)] = point;
    Touch();
}

void SplinePath::RemovePoint(int index) {
    CheckIndex(index, Count(), "RemovePoint");
    m_points.erase(m_points.begin() + index);
    Touch();
}

void SplinePath::Clear() {
    m_points.clear();
    Touch();
}

void SplinePath::Reserve(int count) {
    auto n = static_cast<std::size_t>(std::max(count, 0));
    m_points.reserve(n);
    m_pointDistances.reserve(n);
    // n points give at most n - 1 lines and n - 2 arcs, so 2n pieces are enough.
    m_pieces.reserve(2 * n);
}

const SplinePoint& SplinePath::Point(int index) const {
    CheckIndex(index, Count(), "Point");
    return m_points[static_cast<std::size_t>(index)];
}

// --- measuring ---

float SplinePath::Length() const {
    if (m_dirty) Rebuild();
    return m_length;
}

float SplinePath::PointDistance(int index) const {
    CheckIndex(index, Count(), "PointDistance");
    if (m_dirty) Rebuild();
    return m_pointDistances[static_cast<std::size_t>(index)];
}

int SplinePath::FirstPointAtOrAfter(float distance) const {
    if (m_dirty) Rebuild();
    // Points sharing a distance yield the lowest index: with distances 0, 5, 5, 9, a query of 5
    // gives 1 and a query of 9.5 gives 4, the count.
    auto it = std::lower_bound(m_pointDistances.begin(), m_pointDistances.end(), distance);
    return static_cast<int>(it - m_pointDistances.begin());
}

// --- building ---

SplinePath::Corner SplinePath::CornerAt(int index) const {
    // Returned unchanged, with `rounded` false, wherever the corner has to stay sharp. Only inner
    // points may be passed, because both neighbours are read.
    Corner corner;
    const SplinePoint& point = m_points[static_cast<std::size_t>(index)];
    // Written as a negated comparison so that a NaN radius also leaves the corner sharp.
    if (point.corner != CornerStyle::Smooth || !(point.radius > 0.0f)) return corner;

    Vector3 in = point.position - m_points[static_cast<std::size_t>(index - 1)].position;
    Vector3 out = m_points[static_cast<std::size_t>(index + 1)].position - point.position;
    float inLength = glm::length(in), outLength = glm::length(out);
    if (inLength < kTinyLength || outLength < kTinyLength) return corner;
    Vector3 dirIn = in / inLength, dirOut = out / outLength;

    // Rounding can push the dot product of two unit vectors slightly past 1, where acos would give
    // NaN.
    float cosTurn = std::clamp(glm::dot(dirIn, dirOut), -1.0f, 1.0f);
    float turn = std::acos(cosTurn);
    // Near 0 the tangent of half the turn vanishes and the radius division below breaks down; near
    // pi that tangent grows without bound.
    if (turn < kStraightAngle || turn > std::numbers::pi_v<float> - kReversalMargin) return corner;

    // The arc of radius r meets both segments r * tan(turn / 2) from the corner.
    float halfTan = std::tan(turn * 0.5f);
    // For a right-angle turn halfTan is 1, so radius 1 wants a trim of 1. If the shorter segment
    // is 1 long, the trim is cut to 0.5 and the radius follows to 0.5, which keeps the arc tangent
    // to both segments.
    float trim = std::min(point.radius * halfTan, 0.5f * std::min(inLength, outLength));
    if (trim < kTinyLength) return corner;
    float radius = trim / halfTan;

    Vector3 across = glm::normalize(dirOut - dirIn * cosTurn);  // towards the inside of the turn
    Vector3 arcStart = point.position - dirIn * trim;
    corner.rounded = true;
    corner.trim = trim;
    corner.arc.arc = true;
    corner.arc.origin = arcStart + across * radius;
    corner.arc.along = dirIn;
    corner.arc.across = across;
    corner.arc.radius = radius;
    corner.arc.angle = turn;
    corner.arc.length = radius * turn;
    return corner;
}

void SplinePath::AddLine(const Vector3& from, const Vector3& to, float& distance) const {
    Vector3 delta = to - from;
    float length = glm::length(delta);
    // Dropping tiny lines avoids dividing by zero, and leaves `distance` alone so that a
    // coincident point gets its predecessor's distance.
    if (length < kTinyLength) return;
    Piece line;
    line.start = distance;
    line.length = length;
    line.origin = from;
    line.along = delta / length;
    m_pieces.push_back(line);
    distance += length;
}

// Walks the points once, keeping `entry` at the place where the previous piece ended. For (0,0,0),
// a smooth (4,0,0) of radius 1 and (4,0,4), it makes a line of 3, an arc of about 1.571 and a line
// of 3. The middle point lies at about 3.785 and the length is about 7.571. Every point gets one
// distance, even when it adds no piece.
void SplinePath::Rebuild() const {
    m_dirty = false;
    m_pieces.clear();
    m_pointDistances.clear();
    m_length = 0.0f;
    if (m_points.empty()) return;

    float distance = 0.0f;
    Vector3 entry = m_points.front().position;  // where the segment into the next point begins
    m_pointDistances.push_back(0.0f);
    const int last = Count() - 1;
    for (int i = 1; i <= last; ++i) {
        const Vector3& position = m_points[static_cast<std::size_t>(i)].position;
        Corner corner = i < last ? CornerAt(i) : Corner{};
        if (!corner.rounded) {
            AddLine(entry, position, distance);
            m_pointDistances.push_back(distance);
            entry = position;
            continue;
        }
        // The arc begins at its centre minus across times radius, so the incoming line stops there
        // and not at the point itself.
        AddLine(entry, corner.arc.origin - corner.arc.across * corner.arc.radius, distance);
        // CornerAt does not know the distance travelled so far, so the arc's start is filled in
        // here, before it is stored.
        corner.arc.start = distance;
        m_pieces.push_back(corner.arc);
        m_pointDistances.push_back(distance + 0.5f * corner.arc.length);
        distance += corner.arc.length;
        Vector3 dirOut = glm::normalize(m_points[static_cast<std::size_t>(i + 1)].position - position);
        entry = position + dirOut * corner.trim;
    }
    m_length = distance;
}

// --- evaluating ---

SplineSample SplinePath::Evaluate(float distance) const {
    if (m_dirty) Rebuild();
    SplineSample sample;
    if (m_pieces.empty()) {
        if (!m_points.empty()) sample.position = m_points.front().position;
        return sample;
    }
    distance = std::clamp(distance, 0.0f, m_length);
    // Finds the first piece starting after `distance`; the one before it holds the sample. On a
    // boundary the later piece wins, so a sharp corner already reports the outgoing direction.
    auto it = std::upper_bound(m_pieces.begin(), m_pieces.end(), distance,
                               [](float d, const Piece& piece) { return d < piece.start; });
    const Piece& piece = it == m_pieces.begin() ? m_pieces.front() : *(it - 1);
    float s = std::clamp(distance - piece.start, 0.0f, piece.length);
    if (!piece.arc) {
        sample.position = piece.origin + piece.along * s;
        sample.tangent = piece.along;
        return sample;
    }
    float phi = s / piece.radius;
    float c = std::cos(phi), sn = std::sin(phi);
    // At phi 0 this is the arc's start, origin - across * radius; after a quarter turn it is
    // origin + along * radius. The tangent below is the derivative of this curve.
    sample.position = piece.origin + (piece.along * sn - piece.across * c) * piece.radius;
    sample.tangent = glm::normalize(piece.along * c + piece.across * sn);
    return sample;
}

}  // namespace varno::engine
