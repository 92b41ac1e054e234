#pragma once
// Rect: an axis-aligned rectangle by its minimum corner and size, the currency of the UI
// layout (a RectTransform's own area, a canvas's area, the screen's safe area).
#include "engine/math/Math.h"

#include <string>

namespace varno::engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Rect() = default;
    Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges count as inside, so a point on the border of two touching rectangles hits both
    // and the topmost one wins.
    bool Contains(const Vector2& point) const {
        return point.x >= xMin() && point.x <= xMax() && point.y >= yMin() && point.y <= yMax();
    }

    friend bool operator==(const Rect&, const Rect&) = default;
    std::string ToString() const;
};

}  // namespace varno::engine
