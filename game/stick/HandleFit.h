#pragma once
// HandleFit: keeps the stick's handle longer than its candy is wide, so the stick always
// shows on both sides of the candy however big it grows. The handle is a cylinder along
// the spinning part's x axis; its half-length follows the outer layer's radius plus
// `m_reach`.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/stick/CottonController.h"

namespace zaffle {

namespace engine = varno::engine;

class HandleFit final : public engine::Behaviour {
public:
    engine::Ref<CottonController> m_cottonController;
    engine::Ref<engine::Transform> m_handle;
    float m_reach = 0.6f;        // how far the handle shows beyond the candy, each side
    float m_minHalfLength = 1.2f;
    float m_thickness = 0.12f;

    // The handle's half-length for an outer layer whose local x scale is `size`.
    float HalfLength(float size) const;
    void Apply();

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

protected:
    void LateUpdate() override { Apply(); }
};

}  // namespace zaffle
