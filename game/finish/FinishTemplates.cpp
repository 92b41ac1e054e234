#include "game/finish/FinishTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/finish/CameraStates.h"
#include "game/finish/PersonController.h"
#include "game/stick/TemplateValues.h"

#include <string>

namespace zaffle {

namespace {

engine::GameObject* BuildPerson(const engine::ObjectTemplate& t, engine::Transform* parent) {
    const float height = ReadFloat(t.values, "m_height", 1.8f);
    auto body = NamedMaterial(t.ValueOr<std::string>("m_bodyMaterial", "PersonShirtBlue"));
    auto skin = NamedMaterial(t.ValueOr<std::string>("m_skinMaterial", "PersonSkin"));
    auto* root = engine::GameObject::Create(t.name, parent);
    auto* torso = CreateShape("Capsule", "Body", &root->transform(), body);
    torso->transform().SetLocalPosition({0.0f, height * 0.35f, 0.0f});
    torso->transform().SetLocalScale({0.6f, height * 0.35f, 0.4f});
    auto* head = CreateShape("Sphere", "Head", &root->transform(), skin);
    head->transform().SetLocalPosition({0.0f, height * 0.85f, 0.0f});
    head->transform().SetLocalScale(engine::Vector3(height * 0.2f));
    auto* hand = engine::GameObject::Create("StickAnchor", &root->transform());
    hand->transform().SetLocalPosition({0.45f, height * 0.55f, 0.35f});

    auto& person = root->AddComponent<PersonController>();
    person.m_animator = &root->AddComponent<engine::Animator>(SharedAnimatorController(kPersonAnimator));
    person.m_stickAnchor = &hand->transform();
    return root;
}

}  // namespace

void RegisterFinishTemplates(engine::TemplateRegistry& templates) {
    if (templates.Find(kPersonTemplate)) return;
    engine::ObjectTemplate t;
    t.name = std::string(kPersonTemplate);
    t.build = BuildPerson;
    templates.Register(std::move(t));
}

CameraRig CreateCameraRig(engine::Transform* parent) {
    auto* rig = engine::GameObject::Create("CameraRig", parent);
    auto* follow = engine::GameObject::Create("FollowStick", &rig->transform());
    auto& followFraming = follow->AddComponent<VirtualCamera>();
    followFraming.m_offset = {0.0f, 6.5f, -7.5f};
    followFraming.m_lookOffset = {0.0f, 0.0f, 5.0f};
    auto& followState = follow->AddComponent<FollowStickCameraState>();
    followState.m_shadowDistance = 35.0f;

    auto* finish = engine::GameObject::Create("Finish", &rig->transform());
    auto& finishFraming = finish->AddComponent<VirtualCamera>();
    finishFraming.m_offset = {4.0f, 3.5f, -5.0f};
    finishFraming.m_lookOffset = {0.0f, 1.2f, 1.5f};
    auto& finishState = finish->AddComponent<BaseCameraState>();
    finishState.m_shadowDistance = 20.0f;

    auto& states = rig->AddComponent<CameraStatesManager>();
    states.m_cameraStatesAnimator = &rig->AddComponent<engine::Animator>(SharedAnimatorController(kCameraStatesAnimator));
    states.m_cameraStates = {engine::Ref<BaseCameraState>(&followState), engine::Ref<BaseCameraState>(&finishState)};

    auto* cameraObject = engine::GameObject::Create("MainCamera", parent);
    cameraObject->SetTag(std::string(engine::Camera::kMainCameraTag));
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetBackgroundColor({0.80f, 0.90f, 0.98f, 1.0f});  // a soft pastel sky behind the track
    auto& follower = cameraObject->AddComponent<StickFollowCamera>();
    follower.m_states = &states;
    return {&states, &follower};
}

}  // namespace zaffle
