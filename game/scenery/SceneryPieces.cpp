#include "game/scenery/SceneryPieces.h"

#include "engine/scene/GameObject.h"
#include "game/stick/TemplateValues.h"

#include <string>

namespace zaffle::scenery {
namespace {

float Between(engine::SeededRandom& random, float lo, float hi) { return lo + (hi - lo) * random.Value(); }

const char* OneOf(engine::SeededRandom& random, std::initializer_list<const char*> names) {
    const int i = random.Range(0, static_cast<int>(names.size()));
    return *(names.begin() + i);
}

engine::GameObject* Shape(const char* shape, const char* name, engine::Transform& parent, const char* material,
                          const engine::Vector3& position, const engine::Vector3& scale) {
    auto* part = CreateShape(shape, name, &parent, NamedMaterial(material));
    part->transform().SetLocalPosition(position);
    part->transform().SetLocalScale(scale);
    return part;
}

}  // namespace

engine::GameObject* Lollipop(engine::Transform& parent, engine::SeededRandom& random) {
    auto* root = engine::GameObject::Create("Lollipop", &parent);
    const float h = Between(random, 1.6f, 2.6f);
    Shape("Cylinder", "Stick", root->transform(), "CandyCaneWhite", {0, h * 0.5f, 0}, {0.12f, h * 0.5f, 0.12f});
    const float r = Between(random, 0.55f, 0.85f);
    Shape("Sphere", "Candy", root->transform(), OneOf(random, {"LollipopPink", "LollipopLemon", "LollipopSky"}),
          {0, h + r * 0.7f, 0}, {r * 2.0f, r * 2.0f, r * 0.5f});
    return root;
}

engine::GameObject* Gumdrop(engine::Transform& parent, engine::SeededRandom& random) {
    auto* root = engine::GameObject::Create("Gumdrop", &parent);
    const float r = Between(random, 0.4f, 0.8f);
    Shape("Sphere", "Drop", root->transform(), OneOf(random, {"GumdropMint", "GumdropLilac", "LollipopPink"}),
          {0, r * 0.45f, 0}, {r * 2.0f, r * 1.5f, r * 2.0f});
    return root;
}

engine::GameObject* CandyCane(engine::Transform& parent, engine::SeededRandom& random) {
    auto* root = engine::GameObject::Create("CandyCane", &parent);
    const float h = Between(random, 1.4f, 2.2f);
    Shape("Cylinder", "Cane", root->transform(), "StickStriped", {0, h * 0.5f, 0}, {0.22f, h * 0.5f, 0.22f});
    auto* crook = Shape("Capsule", "Crook", root->transform(), "StickStriped", {0.22f, h, 0}, {0.22f, 0.25f, 0.22f});
    crook->transform().SetLocalEulerAngles({0, 0, 90});
    return root;
}

engine::GameObject* FlossTree(engine::Transform& parent, engine::SeededRandom& random) {
    auto* root = engine::GameObject::Create("FlossTree", &parent);
    const float h = Between(random, 1.2f, 2.0f);
    Shape("Cylinder", "Trunk", root->transform(), "TreeTrunk", {0, h * 0.5f, 0}, {0.3f, h * 0.5f, 0.3f});
    const char* colour = OneOf(random, {"CandyStrawberry", "CandyBlueberry", "CandyLemon", "CandyMint"});
    const float r = Between(random, 0.9f, 1.4f);
    Shape("Sphere", "Crown", root->transform(), colour, {0, h + r * 0.6f, 0}, engine::Vector3(r * 2.0f));
    Shape("Sphere", "Puff", root->transform(), colour, {r * 0.6f, h + r * 0.2f, 0.1f}, engine::Vector3(r * 1.2f));
    return root;
}

engine::GameObject* Hill(engine::Transform& parent, engine::SeededRandom& random) {
    auto* root = engine::GameObject::Create("Hill", &parent);
    const float w = Between(random, 14.0f, 26.0f), h = Between(random, 3.0f, 7.0f);
    Shape("Sphere", "Mound", root->transform(), "HillMint", {0, 0, 0}, {w, h * 2.0f, w * Between(random, 0.6f, 1.0f)});
    return root;
}

engine::GameObject* AnyPiece(engine::Transform& parent, engine::SeededRandom& random) {
    switch (random.Range(0, 4)) {
        case 0: return Lollipop(parent, random);
        case 1: return Gumdrop(parent, random);
        case 2: return CandyCane(parent, random);
        default: return FlossTree(parent, random);
    }
}

}  // namespace zaffle::scenery
