/*
 * Switches camera states by animator and places a camera that follows a target. A trigger changes
 * the animator's state, and the resulting event makes the camera state of the same name live. The
 * follow camera reads its offsets from that live state, widens them as the candy grows, and either
 * jumps to the result or eases towards it each frame.
 */
#include "game/finish/CameraStates.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "gamecore/loading/LevelInfo.h"

#include <algorithm>
#include <cmath>

namespace zaffle {

VirtualCamera* BaseCameraState::GetVirtualCamera() {
    // Looked up on first use and cached; a failed lookup is tried again on the next call.
    if (!m_virtualCamera) m_virtualCamera = GetComponent<VirtualCamera>();
    return m_virtualCamera.Get();
}

void BaseCameraState::SetShadowDistance(float shadowDistance) {
    engine::RenderSystem::Of(*this).settings().shadowDistance = shadowDistance;
}

void CameraStatesManager::Start() {
    if (auto* animator = m_cameraStatesAnimator.Get())
        m_stateChangedToken = animator->StateChanged.Subscribe(
            [this](int layer, const engine::StateInfo&, const engine::StateInfo& entered) {
                // Changes on other animator layers don't select a camera.
                if (layer == engine::Animator::kBaseLayer) OnStateChanged(entered.name);
            });
}

void CameraStatesManager::OnDestroy() {
    if (auto* animator = m_cameraStatesAnimator.Get()) animator->StateChanged.Unsubscribe(m_stateChangedToken);
}

void CameraStatesManager::Init(varno::LevelInfo* levelInfo) {
    for (auto& state : m_cameraStates)
        if (BaseCameraState* s = state.Get()) s->Init(levelInfo);
}

void CameraStatesManager::SetAnimatorTrigger(std::string_view triggerName) {
    if (auto* animator = m_cameraStatesAnimator.Get()) animator->SetTrigger(triggerName);
}

void CameraStatesManager::OnStateChanged(std::string_view stateName) {
    for (auto& state : m_cameraStates) {
        BaseCameraState* s = state.Get();
        // The animator state's name must equal the camera state's name exactly. If none matches,
        // the previous live state stays.
        if (!s || s->name() != stateName) continue;
        m_live = s;
        s->OnCameraLive();
        return;
    }
}

// Returns a distance factor that is 1 while there is no candy or layer to measure. For example,
// with 0.5 per size and a maximum of 1.6, width 1.8 gives 1.4, width 3 gives 2.0 capped to 1.6,
// and width 0.5 gives 0.75 raised to 1. The maximum must be at least 1, as std::clamp needs
// ordered bounds.
float StickFollowCamera::PullBack() {
    if (!m_candy)
        if (const engine::Transform* target = m_target.Get()) m_candy = target->gameObject().GetComponentInChildren<CottonController>();
    const CottonController* candy = m_candy.Get();
    if (!candy || candy->AllCotton().empty()) return 1.0f;
    // The last layer in the list is taken as the outer one, and its world scale as the width.
    const Cotton* outer = candy->AllCotton().back().Get();
    if (!outer) return 1.0f;
    const float width = outer->transform().lossyScale().x;
    return std::clamp(1.0f + m_pullBackPerSize * (width - 1.0f), 1.0f, m_maxPullBack);
}

// Returns false without a target and leaves both outputs unset, so callers must not use them then.
bool StickFollowCamera::Framing(engine::Vector3& position, engine::Vector3& look) {
    const engine::Transform* target = m_target.Get();
    const CameraStatesManager* states = m_states.Get();
    BaseCameraState* live = states ? states->LiveState() : nullptr;
    VirtualCamera* framing = live ? live->GetVirtualCamera() : nullptr;
    if (!target) return false;
    const engine::Vector3 at = target->position();
    const engine::Vector3 offset = framing ? framing->m_offset : engine::Vector3(0.0f, 6.0f, -8.0f);
    const engine::Vector3 lookOffset = framing ? framing->m_lookOffset : engine::Vector3(0.0f, 0.5f, 4.0f);
    // With the fallback offsets and k = 1.4, the camera offset becomes (0, 8.4, -11.2), while the
    // look offset grows by half as much, a factor of 1.2, to (0, 0.6, 4.8).
    const float k = PullBack();
    position = at + offset * k;
    // Looking a little further ahead as well, where the next fillings come from.
    look = at + lookOffset * (1.0f + (k - 1.0f) * 0.5f);
    return true;
}

void StickFollowCamera::Snap() {
    engine::Vector3 position, look;
    if (!Framing(position, look)) return;
    transform().SetPosition(position);
    transform().LookAt(look);
}

void StickFollowCamera::LateUpdate() {
    engine::Vector3 position, look;
    if (!Framing(position, look)) return;
    const float dt = engine::Time::DeltaTime();
    // The exponential makes easing independent of frame rate: a step as long as `m_smoothTime`
    // covers about 63% of the gap, and two half steps cover the same. Zero or less means no
    // smoothing and avoids the division.
    const float blend = m_smoothTime > 0.0f ? 1.0f - std::exp(-dt / m_smoothTime) : 1.0f;
    transform().SetPosition(transform().position() + (position - transform().position()) * blend);
    transform().LookAt(look);
}

}  // namespace zaffle
