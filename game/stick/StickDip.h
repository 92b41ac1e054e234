#pragma once
// StickDip: the motion behind the stick's "FingerDown" parameter. The animator's clips have
// no curves, so this places the dipping part from the parameter each frame: at 0 the lowest
// point of the candy's outer layer hangs m_upClearance above the track, at 1 it reaches
// m_downClearance above it, inside the fillings. Measured from the outer layer's collider,
// so the candy clears the fillings when lifted at whatever size it has grown to.
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/stick/CottonController.h"

namespace zaffle {

namespace engine = varno::engine;

class StickDip final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<CottonController> m_cottonController;
    engine::Ref<engine::Transform> m_dip;
    float m_upClearance = 0.7f;
    float m_downClearance = 0.15f;

    // The height of the candy's lowest point above the track for a dip amount.
    float TargetClearance(float fingerDown) const;
    // Places the dipping part now (also run every late update).
    void Apply();

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

protected:
    void Awake() override;
    void LateUpdate() override { Apply(); }

private:
    int m_fingerDownHash = 0;
};

}  // namespace zaffle
