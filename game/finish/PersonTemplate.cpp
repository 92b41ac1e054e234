/*
 * Builds a finish person out of simple shapes and registers the builder under the person
 * template's name. Unscaled pivots carry the joints, and scaled shapes hang from them: the figure
 * holds legs, body, shoulders and neck, and the head holds the face. The components are added last
 * and given references to these parts: the gaze gets the eyes, the pose gets the pivots, and the
 * controller on the root ties pose, gaze, animator and stick anchor together.
 */
#include "game/finish/PersonTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/finish/FinishTemplates.h"
#include "game/finish/PersonController.h"
#include "game/finish/PersonGaze.h"
#include "game/finish/PersonPose.h"
#include "game/stick/TemplateValues.h"
#include "techart/eyes/BaseEyePostProcessor.h"

#include <string>

namespace zaffle {
namespace {

engine::GameObject* Part(const char* shape, const char* name, engine::Transform& parent, const std::string& material,
                         const engine::Vector3& position, const engine::Vector3& scale) {
    auto* part = CreateShape(shape, name, &parent, NamedMaterial(material));
    part->transform().SetLocalPosition(position);
    part->transform().SetLocalScale(scale);
    return part;
}

// A pivot sets no scale of its own, so what hangs from it keeps its proportions when the pivot
// turns. Limbs hung from a scaled Part would be stretched by it.
engine::GameObject* Pivot(const char* name, engine::Transform& parent, const engine::Vector3& position) {
    auto* pivot = engine::GameObject::Create(name, &parent);
    pivot->transform().SetLocalPosition(position);
    return pivot;
}

// An eye ball with its pupil on the ball's front: turning the ball moves the pupil.
engine::Transform& Eye(const char* name, engine::Transform& head, float side) {
    // Positions and sizes here are fractions of the head, which is itself scaled: for a height of
    // 1.8 the head's scale is 0.576, so the ball's is 0.26 * 0.576, about 0.15.
    auto* ball = Part("Sphere", name, head, "EyeWhite", {side * 0.19f, 0.08f, 0.40f}, engine::Vector3(0.26f));
    Part("Sphere", "Pupil", ball->transform(), "EyePupil", {0.0f, 0.0f, 0.36f}, {0.58f, 0.58f, 0.36f});
    ball->GetComponent<engine::MeshRenderer>()->SetCastShadows(false);
    return ball->transform();
}

engine::GameObject* BuildPerson(const engine::ObjectTemplate& t, engine::Transform* parent) {
    // Body measures below are multiples of this value, so one number resizes the whole person.
    // Face parts take their size from the head instead and must not be multiplied by it again.
    const float h = ReadFloat(t.values, "m_height", 1.8f);
    const std::string body = t.ValueOr<std::string>("m_bodyMaterial", "PersonShirtBlue");
    const std::string skin = t.ValueOr<std::string>("m_skinMaterial", "PersonSkin");
    const std::string hair = t.ValueOr<std::string>("m_hairMaterial", "PersonHairBrown");
    const std::string legs = t.ValueOr<std::string>("m_legsMaterial", "PersonPants");

    auto* root = engine::GameObject::Create(t.name, parent);
    // Everything that hops and sways hangs from the body pivot at the feet.
    engine::Transform& figure = Pivot("Figure", root->transform(), {0, 0, 0})->transform();
    for (float side : {-1.0f, 1.0f})
        Part("Capsule", side < 0 ? "LegL" : "LegR", figure, legs, {side * 0.11f * h, 0.2f * h, 0}, {0.15f * h, 0.2f * h, 0.15f * h});
    Part("Capsule", "Body", figure, body, {0, 0.55f * h, 0}, {0.42f * h, 0.2f * h, 0.32f * h});

    // Shoulders, each with an arm hanging along -y and a hand at its end.
    const float armLength = 0.3f * h;
    engine::Transform* arms[2] = {};
    engine::Transform* rightHand = nullptr;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        engine::Transform& shoulder = Pivot(i == 0 ? "ShoulderL" : "ShoulderR", figure, {side * 0.24f * h, 0.68f * h, 0})->transform();
        // The arm's centre lies half its length below the shoulder, so turning the pivot swings
        // the arm from its top end. At a height of 1.8 the length is 0.54, the arm's centre is at
        // -0.27 and the hand at -0.54.
        Part("Capsule", "Arm", shoulder, body, {0, -armLength * 0.5f, 0}, {0.1f * h, armLength * 0.5f, 0.1f * h});
        auto* hand = Part("Sphere", "Hand", shoulder, skin, {0, -armLength, 0}, engine::Vector3(0.11f * h));
        arms[i] = &shoulder;
        if (i == 1) rightHand = &hand->transform();
    }
    // The stick rests in the right hand; the anchor keeps unit scale whatever the hand's.
    auto* anchor = engine::GameObject::Create("StickAnchor", arms[1]);
    anchor->transform().SetLocalPosition(rightHand->localPosition());
    // The reference is the root and not the figure, because the poses lean and sway the figure and
    // the stick would tilt with it.
    anchor->AddComponent<HoldUpright>().m_reference = &root->transform();

    // The pose turns this pivot and not the head itself, so the head tips about the neck at 0.8 of
    // the height, while its centre sits at 0.9.
    engine::Transform& headPivot = Pivot("Neck", figure, {0, 0.8f * h, 0})->transform();
    auto* head = Part("Sphere", "Head", headPivot, skin, {0, 0.1f * h, 0}, engine::Vector3(0.32f * h));
    engine::Transform& face = head->transform();
    Part("Sphere", "Hair", face, hair, {0, 0.14f, -0.06f}, {1.06f, 0.82f, 1.0f});
    Part("Sphere", "Smile", face, "PersonMouth", {0, -0.2f, 0.44f}, {0.24f, 0.07f, 0.1f});
    for (float side : {-1.0f, 1.0f}) Part("Sphere", "Cheek", face, "PersonCheek", {side * 0.3f, -0.1f, 0.36f}, {0.14f, 0.1f, 0.06f});

    // Eyes that look about, and at the stick as it comes.
    auto& eyes = head->AddComponent<techart::EyesHandler>();
    // The handler is given both eyes, its focus distance and its post-processor before Init is
    // called with the face; keep new settings above that call.
    eyes.left = &Eye("EyeL", face, -1.0f);
    eyes.right = &Eye("EyeR", face, 1.0f);
    eyes.focusDistance = 3.0f;
    auto& cone = head->AddComponent<techart::BaseEyePostProcessor>();
    cone.constraint = 28.0f;
    cone.handler = &eyes;
    eyes.eyePostProcessor = &cone;
    eyes.Init(&face);
    auto& gaze = root->AddComponent<PersonGaze>();
    // The gaze needs all three references: its Update does nothing while one is missing.
    gaze.m_eyes = &eyes;
    gaze.m_lookAround = &head->AddComponent<techart::EyesRandomMovement>();
    gaze.m_glance = &head->AddComponent<techart::EyesStraightMovement>();

    auto& pose = root->AddComponent<PersonPose>();
    // These are the pivots that the pose tweens move. The body must be the figure and not the
    // root, since the pose sets its local position to zero and the root's position belongs to
    // whoever places the person.
    pose.m_body = &figure;
    pose.m_head = &headPivot;
    pose.m_leftArm = arms[0];
    pose.m_rightArm = arms[1];

    auto& person = root->AddComponent<PersonController>();
    person.m_animator = &root->AddComponent<engine::Animator>(SharedAnimatorController(kPersonAnimator));
    person.m_stickAnchor = &anchor->transform();
    person.m_pose = &pose;
    person.m_gaze = &gaze;
    return root;
}

}  // namespace

void RegisterPersonTemplate(engine::TemplateRegistry& templates) { templates.RegisterOnce(kPersonTemplate, BuildPerson); }

}  // namespace zaffle
