/*
 * Builds the level's camera rig in code and passes the registration of finish templates on to the
 * person's template.
 */
#include "game/finish/FinishTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/finish/CameraStates.h"
#include "game/finish/PersonTemplate.h"
#include "game/stick/TemplateValues.h"

#include <string>

namespace zaffle {

void RegisterFinishTemplates(engine::TemplateRegistry& templates) { RegisterPersonTemplate(templates); }

CameraRig CreateCameraRig(engine::Transform* parent) {
    auto* rig = engine::GameObject::Create("CameraRig", parent);
    // The object names "FollowStick" and "Finish" are matched against the animator's state names,
    // so renaming one here without the animator's JSON would keep its state from going live.
    auto* follow = engine::GameObject::Create("FollowStick", &rig->transform());
    auto& followFraming = follow->AddComponent<VirtualCamera>();
    followFraming.m_offset = {0.0f, 6.5f, -7.5f};
    followFraming.m_lookOffset = {0.0f, 0.0f, 5.0f};
    auto& followState = follow->AddComponent<FollowStickCameraState>();
    followState.m_shadowDistance = 35.0f;

    auto* finish = engine::GameObject::Create("Finish", &rig->transform());
    auto& finishFraming = finish->AddComponent<VirtualCamera>();
    // A closer view from the side: about 7.3 from the target, against about 9.9 for the follow
    // framing.
    finishFraming.m_offset = {4.0f, 3.5f, -5.0f};
    finishFraming.m_lookOffset = {0.0f, 1.2f, 1.5f};
    auto& finishState = finish->AddComponent<BaseCameraState>();
    finishState.m_shadowDistance = 20.0f;

    auto& states = rig->AddComponent<CameraStatesManager>();
    states.m_cameraStatesAnimator = &rig->AddComponent<engine::Animator>(SharedAnimatorController(kCameraStatesAnimator));
    // The manager hands the level to the states in this list, so a new camera state has to be
    // added here too.
    states.m_cameraStates = {engine::Ref<BaseCameraState>(&followState), engine::Ref<BaseCameraState>(&finishState)};

    auto* cameraObject = engine::GameObject::Create("MainCamera", parent);
    cameraObject->SetTag(std::string(engine::Camera::kMainCameraTag));
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetBackgroundColor({0.80f, 0.90f, 0.98f, 1.0f});  // a soft pastel sky behind the track
    auto& follower = cameraObject->AddComponent<StickFollowCamera>();
    // The follower gets no target here; the caller sets it through the returned struct, whose
    // pointers refer to components owned by the scene objects.
    follower.m_states = &states;
    return {&states, &follower};
}

}  // namespace zaffle
