/*
 * Keeps the candy's lowest point at a set height above the track by shifting the dipping part each
 * late update. StickController drives the animator's parameter, and Apply reads it back, turns it
 * into a clearance and corrects the height by whatever the outer layer's collider is off.
 */
#include "game/stick/StickDip.h"

#include "engine/physics/CapsuleCollider.h"
#include "game/stick/StickController.h"

namespace zaffle {

void StickDip::Awake() { m_fingerDownHash = engine::Animator::StringToHash(kFingerDownParameter); }

float StickDip::TargetClearance(float fingerDown) const {
    // With the default clearances, 0 gives 0.7, 0.5 gives 0.425 and 1 gives 0.15.
    return m_upClearance + (m_downClearance - m_upClearance) * fingerDown;
}

void StickDip::Apply() {
    engine::Transform* dip = m_dip.Get();
    CottonController* cotton = m_cottonController.Get();
    if (!dip || !cotton) return;
    const std::vector<engine::Ref<Cotton>>& layers = cotton->AllCotton();
    const Cotton* outer = layers.empty() ? nullptr : layers.back().Get();
    const engine::CapsuleCollider* collider = outer ? outer->m_capsuleCollider.Get() : nullptr;
    if (!collider) return;
    const engine::Animator* animator = m_animator.Get();
    const float fingerDown = animator ? animator->GetFloat(m_fingerDownHash) : 0.0f;
    const float ground = transform().position().y;
    const float lowest = collider->worldBounds().min.y;
    const float wanted = ground + TargetClearance(fingerDown);
    engine::Vector3 local = dip->localPosition();
    // A relative correction: with the ground at 0, a wanted 0.7 and a lowest point at 0.3, the
    // part rises by 0.4.
    local.y += wanted - lowest;
    dip->SetLocalPosition(local);
}

}  // namespace zaffle
