#pragma once
// Bounds: an axis-aligned box by centre and half-extents. Renderers report their world box
// with it; cameras are fitted to it and object-measuring tools grow one over many renderers.
#include "engine/math/Math.h"

#include <string>

namespace varno::engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size; never negative for a box made by MinMax or Encapsulate

    Bounds() = default;
    // `size` is the whole size, as editors show it.
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}
    static Bounds MinMax(const Vector3& min, const Vector3& max);

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void SetMinMax(const Vector3& min, const Vector3& max);
    // Zero size in every axis (a point): measuring tools skip such boxes.
    bool IsEmpty() const { return extents == Vector3(0.0f); }

    // Grows the box to contain the point or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }

    // Faces count as inside.
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;

    // The axis-aligned box around this box after `matrix` (a box in local space into world
    // space): it contains all eight transformed corners.
    Bounds Transformed(const Matrix4& matrix) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
    std::string ToString() const;
};

}  // namespace varno::engine
