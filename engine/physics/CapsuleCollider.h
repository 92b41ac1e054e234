#pragma once
// CapsuleCollider: a capsule around `center` (local space) along one local axis
// (`direction` 0 = X, 1 = Y, 2 = Z); `height` is its whole length including both caps. The
// world radius takes the larger lossy scale of the two cross axes, the height the scale of
// its own axis; a height below the diameter gives a sphere.
#include "engine/physics/Collider.h"

namespace varno::engine {

class CapsuleCollider final : public Collider {
public:
    enum Axis : int { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = Y, const Vector3& center = Vector3(0.0f));

    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center) { m_center = center; ShapeChanged(); }
    float radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; ShapeChanged(); }
    float height() const { return m_height; }
    void SetHeight(float height) { m_height = height; ShapeChanged(); }
    int direction() const { return m_direction; }
    // Throws std::out_of_range outside 0..2.
    void SetDirection(int direction);

    ColliderShape WorldShape() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CapsuleCollider>(*this); }

private:
    Vector3 m_center{0.0f};
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = Y;
};

}  // namespace varno::engine
