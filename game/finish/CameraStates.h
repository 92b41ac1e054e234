#pragma once
// The level's camera rig. Each camera state sits on a virtual camera (a framing relative to
// the stick); the rig's animator chooses which state is live, and the main camera follows
// the stick with the live state's framing. When a state goes live, the render pipeline's
// shadow distance becomes that state's.
//
//   Rig (CameraStatesManager, Animator over animators/CameraStates.json)
//     ├ FollowStick (VirtualCamera, FollowStickCameraState)   live in the animator state "FollowStick"
//     └ Finish      (VirtualCamera, BaseCameraState)          live in "Finish"
//   MainCamera (Camera tagged "MainCamera", StickFollowCamera)
#include "engine/anim/Animator.h"
#include "engine/math/Math.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/stick/CottonController.h"
#include "gamecore/loading/LevelInfo.h"

#include <string_view>
#include <vector>


namespace zaffle {

namespace engine = varno::engine;

// A framing of the followed target: where the camera sits and where it looks, both as
// offsets from the target's position.
class VirtualCamera final : public engine::Behaviour {
public:
    engine::Vector3 m_offset{0.0f, 6.0f, -8.0f};
    engine::Vector3 m_lookOffset{0.0f, 0.5f, 4.0f};
    float m_fieldOfView = 60.0f;
};

class BaseCameraState : public engine::Behaviour {
public:
    float m_shadowDistance = 35.0f;

    varno::LevelInfo* LevelInfo() const { return m_levelInfo.Get(); }
    // The virtual camera on this object, looked up on first use.
    VirtualCamera* GetVirtualCamera();

    virtual void Init(varno::LevelInfo* abstractCustomLevelInfo) { m_levelInfo = abstractCustomLevelInfo; }
    virtual void OnCameraLive() { SetShadowDistance(m_shadowDistance); }
    virtual void SetShadowDistance(float shadowDistance);

private:
    engine::Ref<varno::LevelInfo> m_levelInfo;
    engine::Ref<VirtualCamera> m_virtualCamera;
};

class FollowStickCameraState final : public BaseCameraState {};

// Entry points for the level template's event bindings: Init hands the level to every
// state; SetAnimatorTrigger switches states. The state whose object is named like the
// animator's new state goes live.
class CameraStatesManager final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> m_cameraStatesAnimator;
    std::vector<engine::Ref<BaseCameraState>> m_cameraStates;

    void Init(varno::LevelInfo* levelInfo);
    void SetAnimatorTrigger(std::string_view triggerName);
    BaseCameraState* LiveState() const { return m_live.Get(); }

protected:
    // Listens from its first frame on, so the animator may be given after the rig is made.
    void Start() override;
    void OnDestroy() override;

private:
    void OnStateChanged(std::string_view stateName);

    engine::EventToken m_stateChangedToken = engine::kNoEventToken;
    engine::Ref<BaseCameraState> m_live;
};

// The main camera: follows `m_target` (the stick once there is one) with the live state's
// framing, easing towards it so that state changes glide. As the candy grows the framing
// draws back and up (by `m_pullBackPerSize` of itself for each unit the candy is wider than
// 1, up to `m_maxPullBack` times), so the track ahead stays in view over the candy.
class StickFollowCamera final : public engine::Behaviour {
public:
    engine::Ref<CameraStatesManager> m_states;
    engine::Ref<engine::Transform> m_target;
    // The candy that sets the pull-back; found under the target when not given.
    engine::Ref<CottonController> m_candy;
    float m_smoothTime = 0.15f;
    float m_pullBackPerSize = 0.22f;
    float m_maxPullBack = 2.0f;

    // How far the framing is drawn back for the candy as it is now (1: not at all).
    float PullBack();

    // Jumps to the framing at once (a new level, a new target).
    void Snap();

protected:
    void LateUpdate() override;

private:
    bool Framing(engine::Vector3& position, engine::Vector3& look);
};

// A marker the level template may carry; it has no behaviour.
class GravityController final : public engine::Behaviour {};

}  // namespace zaffle
