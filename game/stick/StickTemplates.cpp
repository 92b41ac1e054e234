/*
 * Builds the object trees of the stick and of a candy layer from their templates' JSON values, and
 * registers both builders by template name. In the stick, the root carries the body, the animator
 * and the controllers, and below it hang Dip, then CorrectHeight, then the handle and the candy.
 * Each level has its own motion: StickDip shifts Dip, while StickController spins and lifts
 * CorrectHeight, so the two add up instead of overwriting each other. The parts are created first
 * and the components are then pointed at them.
 */
#include "game/stick/StickTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/stick/CandyMeshes.h"
#include "game/stick/CottonController.h"
#include "game/stick/StickController.h"
#include "game/stick/HandleFit.h"
#include "game/stick/StickDip.h"
#include "game/stick/TemplateValues.h"

#include <string>

namespace zaffle {

namespace {

using engine::Json;

// The collider of a layer: a trigger capsule upright in the layer's own space, so its
// radius follows the layer's x and z (which grow alike) and its length the flatter y.
engine::CapsuleCollider& AddLayerCollider(engine::GameObject& layer) {
    auto& collider = layer.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, engine::CapsuleCollider::Y);
    // A trigger reports its overlaps without pushing anything, so the candy passes through what it
    // touches.
    collider.SetIsTrigger(true);
    layer.SetLayer(kCottonLayer);
    return collider;
}

engine::GameObject* BuildCottonLayer(const engine::ObjectTemplate& t, engine::Transform* parent) {
    const Json& v = t.values;
    auto* root = engine::GameObject::Create(t.name, parent);
    root->transform().SetLocalScale(ReadVector3(v, "m_scale", {1.4f, 1.2f, 1.4f}));
    auto& renderer = root->AddComponent<engine::MeshRenderer>();
    // Cotton candy is a ball of puffs: the layer shows the lumpy puff mesh; its collider
    // stays the plain capsule.
    root->AddComponent<engine::MeshFilter>().SetSharedMesh(CottonPuffMesh());
    auto& cotton = root->AddComponent<Cotton>();
    cotton.m_capsuleCollider = &AddLayerCollider(*root);
    cotton.m_mainRenderer = &renderer;
    // A count of 0 or less gives a layer without threads.
    const int threads = t.ValueOr<int>("m_threads", 3);
    for (int i = 0; i < threads; ++i) {
        auto* thread = CreateShape("Cylinder", "Thread" + std::to_string(i), &root->transform(), nullptr);
        // Each thread is turned 60 degrees further than the last: 0, 60 and 120 for the default
        // three. A fourth, at 180, would coincide with the first, since a cylinder looks the same
        // after half a turn.
        thread->transform().SetLocalEulerAngles({0.0f, 60.0f * static_cast<float>(i), 90.0f});
        // Flattened to a thin disc. As a child of the layer it also takes on the layer's scale, so
        // it grows along with the candy.
        thread->transform().SetLocalScale({1.02f, 0.02f, 1.02f});
        cotton.m_webRenderers.emplace_back(thread->GetComponent<engine::MeshRenderer>());
    }
    return root;
}

engine::GameObject* BuildStick(const engine::ObjectTemplate& t, engine::Transform* parent) {
    const Json& v = t.values;
    auto* root = engine::GameObject::Create(t.name, parent);
    // Carries the candy's colliders, so their contacts reach the controllers on this object.
    auto& body = root->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body goes where the transforms put it, so physics does
    // not compete with the tweens and the dip.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& animator = root->AddComponent<engine::Animator>(SharedAnimatorController(kStickAnimator));

    // The nesting matters: StickDip writes Dip's local position and StickController writes
    // CorrectHeight's. On one shared transform, each would undo the other's height, and the spin's
    // lift would be lost.
    auto* dip = engine::GameObject::Create("Dip", &root->transform());
    auto* spinning = engine::GameObject::Create("CorrectHeight", &dip->transform());
    auto* handle = CreateShape("Cylinder", "Handle", &spinning->transform(),
                               NamedMaterial(t.ValueOr<std::string>("m_stickMaterial", "StickWood")));
    // A quarter turn about z lays the cylinder's long axis along x, the axis StickController spins
    // CorrectHeight about, so the handle rolls about its own length.
    handle->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    handle->transform().SetLocalScale({0.1f, 1.2f, 0.1f});
    // Sits under the spinning part, so candy placed here turns, lifts and dips with the handle.
    auto* spawn = engine::GameObject::Create("Cotton", &spinning->transform());

    auto* bare = CreateShape("Sphere", "BareCotton", &spawn->transform(),
                             NamedMaterial(t.ValueOr<std::string>("m_bareCottonMaterial", "CottonBare")));
    bare->GetComponent<engine::MeshFilter>()->SetSharedMesh(CottonPuffMesh());
    // The bare candy is a Cotton too, wired with a collider and a main renderer like the layers
    // from BuildCottonLayer but without threads.
    auto& bareCotton = bare->AddComponent<Cotton>();
    bareCotton.m_capsuleCollider = &AddLayerCollider(*bare);
    bareCotton.m_mainRenderer = bare->GetComponent<engine::MeshRenderer>();

    auto& cotton = root->AddComponent<CottonController>();
    cotton.m_speedScalePositive = ReadFloat(v, "m_speedScalePositive", 1.0f);
    cotton.m_speedScaleNegative = ReadFloat(v, "m_speedScaleNegative", 1.0f);
    cotton.m_sizeCottonDefeat = ReadFloat(v, "m_sizeCottonDefeat", 1.0f);
    cotton.m_minSizeCotton = ReadFloat(v, "m_minSizeCotton", 1.0f);
    cotton.m_coefficientScale = ReadVector3(v, "m_coefficientScale", {1.0f, 0.5f, 1.0f});
    // Without the key the reference stays as CottonController initialises it.
    if (v.contains("m_prefabCotton")) cotton.m_prefabCotton = engine::AssetReference::FromJson(v["m_prefabCotton"]);
    cotton.m_defaultCotton = &bareCotton;
    cotton.m_positionSpawnCotton = &spawn->transform();

    auto& stick = root->AddComponent<StickController>();
    stick.m_cottonController = &cotton;
    stick.m_speedAminationDown = ReadFloat(v, "m_speedAminationDown", 1.0f);
    stick.m_animationDownEase = ReadEase(v, "m_animationDownEase", engine::Ease::Linear);
    stick.m_speedRotation = ReadFloat(v, "m_speedRotation", 1.0f);
    // StickController writes the dip amount to this animator and StickDip reads it from there, so
    // both must be given the same one.
    stick.m_stickAnimator = &animator;
    stick.m_stickCorrectHeight = &spinning->transform();

    auto& fit = root->AddComponent<HandleFit>();
    fit.m_cottonController = &cotton;
    fit.m_handle = &handle->transform();
    // The fallback is the component's own default, so the number is kept in one place.
    fit.m_reach = ReadFloat(v, "m_handleReach", fit.m_reach);

    // Must be on the same object as StickController, whose PlayFinishAnimation finds it with
    // GetComponent to switch it off.
    auto& dipper = root->AddComponent<StickDip>();
    dipper.m_animator = &animator;
    dipper.m_cottonController = &cotton;
    dipper.m_dip = &dip->transform();
    dipper.m_upClearance = ReadFloat(v, "m_upClearance", 0.7f);
    dipper.m_downClearance = ReadFloat(v, "m_downClearance", 0.15f);
    return root;
}

}  // namespace

// The names given here are what content entries use to choose a builder.
void RegisterStickTemplates(engine::TemplateRegistry& templates) {
    templates.RegisterOnce(kStickTemplate, BuildStick);
    templates.RegisterOnce(kCottonLayerTemplate, BuildCottonLayer);
}

}  // namespace zaffle
