/*
 * Turns each pose into a set of tweens on the body, head and arm pivots. Every pose method first
 * calls Stop, then records the pose and starts its own tweens, so two poses never drive the same
 * part at once. The tweens are linked to this component.
 */
#include "game/finish/PersonPose.h"

#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace zaffle {
namespace {

// Arm angles (degrees about the shoulder's axes): hanging a little out from the body,
// reaching forward with the hand at chest height, and raised over the head.
const engine::Vector3 kLeftDown{0, 0, -12}, kRightDown{0, 0, 12};
const engine::Vector3 kRightReach{-70, 0, 8};
const engine::Vector3 kLeftUp{-15, 0, -160}, kRightUp{-15, 0, 160};

}  // namespace

// Without this, the endless idle sway would go on pulling the body against the next pose. The
// body's position is put back because a hop cut short would leave it in the air; rotations stay as
// they are, and new tweens turn on from there.
void PersonPose::Stop() {
    auto& tweens = engine::Engine::Current().Get<engine::Tweens>();
    for (const engine::Ref<engine::Transform>& part : {m_body, m_head, m_leftArm, m_rightArm})
        if (engine::Transform* t = part.Get()) tweens.Kill(t);
    if (engine::Transform* body = m_body.Get()) body->SetLocalPosition({0, 0, 0});
}

void PersonPose::Arms(const engine::Vector3& left, const engine::Vector3& right, float duration) {
    if (engine::Transform* arm = m_leftArm.Get())
        engine::DOLocalRotate(*arm, left, duration).SetEase(engine::Ease::OutBack).SetLink(*this);
    if (engine::Transform* arm = m_rightArm.Get())
        engine::DOLocalRotate(*arm, right, duration).SetEase(engine::Ease::OutBack).SetLink(*this);
}

void PersonPose::Idle() {
    Stop();
    m_pose = Pose::Idle;
    Arms(kLeftDown, kRightDown, 0.3f);
    // Yoyo with -1 loops sways without end between the rotation the body has now and 3 degrees
    // about z.
    if (engine::Transform* body = m_body.Get())
        engine::DOLocalRotate(*body, {0, 0, 3}, 1.2f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetLink(*this);
    if (engine::Transform* head = m_head.Get()) engine::DOLocalRotate(*head, {0, 0, 0}, 0.3f).SetLink(*this);
}

void PersonPose::Reach() {
    Stop();
    m_pose = Pose::Reaching;
    Arms(kLeftDown, kRightReach, 0.4f);
    if (engine::Transform* body = m_body.Get()) engine::DOLocalRotate(*body, {6, 0, 0}, 0.4f).SetLink(*this);
}

void PersonPose::Cheer() {
    Stop();
    m_pose = Pose::Cheering;
    Arms(kLeftUp, kRightUp, 0.35f);
    if (engine::Transform* body = m_body.Get()) {
        engine::DOLocalRotate(*body, {0, 0, 0}, 0.2f).SetLink(*this);
        // Six yoyo legs of 0.25 s make three hops in 1.5 s. The count must stay even for the last
        // leg to end on the ground.
        engine::DOLocalMove(*body, {0, 0.35f, 0}, 0.25f)
            .SetEase(engine::Ease::OutSine)
            .SetLoops(6, engine::LoopType::Yoyo)
            .SetLink(*this);
    }
}

void PersonPose::Slump() {
    Stop();
    m_pose = Pose::Slumping;
    // Half the reach, -35 degrees about x, lowers the right arm but keeps it a little forward.
    Arms(kLeftDown, kRightReach * 0.5f, 0.6f);
    if (engine::Transform* head = m_head.Get()) engine::DOLocalRotate(*head, {20, 0, 0}, 0.6f).SetLink(*this);
    if (engine::Transform* body = m_body.Get()) engine::DOLocalRotate(*body, {10, 0, 0}, 0.6f).SetLink(*this);
}

}  // namespace zaffle
