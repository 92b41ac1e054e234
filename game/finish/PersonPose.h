#pragma once
// PersonPose: a finish person's body language, played with tweens on the arm pivots and the
// body: an idle sway, the right arm reaching out while the stick comes, and at the end a
// cheer (both arms up, hopping, the candy held high) or a slump (arms down, head hung).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace zaffle {

namespace engine = varno::engine;

class PersonPose final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> m_body;      // hops and sways
    engine::Ref<engine::Transform> m_head;      // hangs on a loss
    engine::Ref<engine::Transform> m_leftArm;   // shoulder pivots; arms hang along -y
    engine::Ref<engine::Transform> m_rightArm;

    enum class Pose { Idle, Reaching, Cheering, Slumping };

    void Idle();
    void Reach();
    void Cheer();
    void Slump();
    Pose Current() const { return m_pose; }

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

protected:
    void Start() override { Idle(); }

private:
    void Stop();
    void Arms(const engine::Vector3& left, const engine::Vector3& right, float duration);

    Pose m_pose = Pose::Idle;
};

// Keeps its object turned as `m_reference` is, wherever its parent turns: the hand holds the
// stick upright while the arm swings.
class HoldUpright final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> m_reference;

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

protected:
    void LateUpdate() override {
        if (engine::Transform* reference = m_reference.Get()) transform().SetRotation(reference->rotation());
    }
};

}  // namespace zaffle
