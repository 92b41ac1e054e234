#pragma once
// BoxCollider: a box around `center` (local space) of `size` (local units), turned and
// scaled with its object.
#include "engine/physics/Collider.h"

namespace varno::engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3(0.0f)) : m_center(center), m_size(size) {}

    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center) { m_center = center; ShapeChanged(); }
    const Vector3& size() const { return m_size; }
    // Negative components are taken as their magnitude.
    void SetSize(const Vector3& size) { m_size = size; ShapeChanged(); }

    ColliderShape WorldShape() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }

private:
    Vector3 m_center{0.0f};
    Vector3 m_size{1.0f};
};

}  // namespace varno::engine
