#pragma once
// SphereCollider: a sphere around `center` (local space). Its world radius takes the
// largest of the object's lossy scale components, so it stays a sphere under any scale.
#include "engine/physics/Collider.h"

namespace varno::engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& center = Vector3(0.0f)) : m_center(center), m_radius(radius) {}

    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center) { m_center = center; ShapeChanged(); }
    float radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; ShapeChanged(); }

    ColliderShape WorldShape() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SphereCollider>(*this); }

private:
    Vector3 m_center{0.0f};
    float m_radius = 0.5f;
};

}  // namespace varno::engine
