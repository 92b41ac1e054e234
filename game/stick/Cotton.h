#pragma once
// Cotton: one candy layer on the stick. Its size is the x of its local scale; growing and
// shrinking change the local scale. Only the outermost layer's collider is enabled.
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/stick/GameplayPhysics.h"

#include <vector>

namespace zaffle {

class Cotton final : public engine::Behaviour {
public:
    engine::Ref<engine::CapsuleCollider> m_capsuleCollider;
    engine::Ref<engine::MeshRenderer> m_mainRenderer;
    std::vector<engine::Ref<engine::MeshRenderer>> m_webRenderers;

    engine::MeshRenderer* MainRenderer() const { return m_mainRenderer.Get(); }
    const std::vector<engine::Ref<engine::MeshRenderer>>& WebRenderers() const { return m_webRenderers; }

    void ColliderController(bool active) {
        if (auto* collider = m_capsuleCollider.Get()) collider->SetEnabled(active);
    }
    float Size() const { return transform().localScale().x; }
};

}  // namespace zaffle
