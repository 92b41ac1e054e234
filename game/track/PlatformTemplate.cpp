/*
 * Builds a platform's object tree from its content values, and the splash effect that water
 * fillings refer to by template name. BuildPlatform lays the floor segments first, then adds the
 * fillings, then the loose pieces, all under one root. SizePlatform on the root gets the model
 * transform, so the platform's length can be read back from the segments' z scale. Fillings and
 * pieces carry trigger colliders, while the floor keeps ordinary ones. RegisterPlatformTemplates
 * makes both builders available under their template names.
 */
#include "game/track/PlatformTemplate.h"

#include "engine/debug/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/audio/GameSoundNames.h"
#include "game/fillings/FanNegativeFilling.h"
#include "game/fillings/PositiveFilling.h"
#include "game/fillings/WaterNegativeFilling.h"
#include "game/stick/PieceFilling.h"
#include "game/stick/TemplateValues.h"
#include "game/track/SizePlatform.h"

#include <string>

namespace zaffle {

namespace {

using engine::Json;

// A key that is absent or holds something other than a string gives the fallback, not an error.
std::string Text(const Json& v, const char* key, const char* fallback) {
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Common settings for the wind and splash effects. playOnAwake is off here, so an effect that
// should run at once has to turn it on afterwards.
engine::ParticleSystem& AddEffect(engine::GameObject& object, bool looping, float rate, const engine::Color& color) {
    auto& effect = object.AddComponent<engine::ParticleSystem>();
    effect.main().looping = looping;
    effect.main().duration = 1.0f;
    effect.main().startLifetime = engine::ParticleRange(0.4f, 0.8f);
    effect.main().startSpeed = engine::ParticleRange(1.0f, 2.5f);
    effect.main().startSize = engine::ParticleRange(0.1f, 0.25f);
    effect.main().startColor = color;
    effect.main().maxParticles = 64;
    effect.main().playOnAwake = false;
    effect.emission().rateOverTime = rate;
    return effect;
}

// The sound a kind of filling makes, unless its content names another ("m_contactSound").
const char* DefaultContactSound(const std::string& type) {
    if (type == "Positive") return sounds::kCandyGrow;
    if (type == "Fan") return sounds::kFan;
    if (type == "Water") return sounds::kSplash;
    return sounds::kCandyShrink;
}

// Names are matched exactly, including case. An unknown type adds no component and returns
// nullptr, which the caller reports.
Filling* AddFilling(engine::GameObject& object, const std::string& type, const Json& v) {
    if (type == "Positive") return &object.AddComponent<PositiveFilling>();
    if (type == "Negative") return &object.AddComponent<NegativeFilling>();
    if (type == "Fan") {
        auto& fan = object.AddComponent<FanNegativeFilling>();
        fan.m_powerWind = ReadFloat(v, "m_powerWind", 5.0f);
        auto* wind = engine::GameObject::Create("Wind", &object.transform());
        wind->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        auto& effect = AddEffect(*wind, true, 20.0f, engine::Color{0.9f, 0.95f, 1.0f, 0.6f});
        // The wind overrides AddEffect's setting and blows from the start; the water's splash
        // keeps it and is handed to the filling.
        effect.main().playOnAwake = true;
        return &fan;
    }
    if (type == "Water") {
        auto& water = object.AddComponent<WaterNegativeFilling>();
        water.m_particleCollisionOffset = ReadVector3(v, "m_particleCollisionOffset", engine::Vector3(0.0f));
        water.m_piecesCollisionParticlePrefab = std::string(kSplashTemplate);
        auto* splash = engine::GameObject::Create("CottonSplash", &object.transform());
        water.m_cottonCollisionParticle = &AddEffect(*splash, true, 30.0f, engine::Color{0.6f, 0.8f, 1.0f, 0.8f});
        return &water;
    }
    return nullptr;
}

void AddSegments(engine::GameObject& root, const Json& values, SizePlatform& size) {
    auto* model = engine::GameObject::Create("Model", &root.transform());
    size.m_parentModel = &model->transform();
    // Without the key there is one segment with every default, 6 long and 4 wide; an empty list
    // gives no floor at all.
    const Json segments = values.contains("m_segments") ? values["m_segments"] : Json::array({Json::object()});
    float total = 0.0f;
    for (const auto& s : segments)
        if (s.value("active", true)) total += s.value("length", 6.0f);
    // For active lengths 6 and 4 the total is 10 and z starts at -5: the first centre is -5 + 3 =
    // -2, the second 1 + 2 = 3, and the row ends at 5.
    float z = -total * 0.5f;
    int index = 0;
    for (const auto& s : segments) {
        const float length = s.value("length", 6.0f);
        const bool active = s.value("active", true);
        auto* segment = CreateShape("Cube", "Segment" + std::to_string(index++), &model->transform(),
                                    NamedMaterial(Text(s, "material", "PlatformCream")));
        // SizePlatform reads this z scale as the length, so the two must stay equal. The floor is
        // 0.4 thick and its centre sits 0.2 lower, which puts its top at 0.
        segment->transform().SetLocalScale({s.value("width", 4.0f), 0.4f, length});
        segment->transform().SetLocalPosition({0.0f, -0.2f, active ? z + length * 0.5f : 0.0f});
        // Fallen pieces rest on the platform's floor.
        segment->AddComponent<engine::BoxCollider>();
        // An inactive segment is still created, at z 0, but takes no room in the row.
        if (active) z += length;
        else segment->SetActive(false);
    }
}

engine::GameObject* BuildPlatform(const engine::ObjectTemplate& t, engine::Transform* parent) {
    const Json& v = t.values;
    auto* root = engine::GameObject::Create(t.name, parent);
    auto& size = root->AddComponent<SizePlatform>();
    AddSegments(*root, v, size);

    int index = 0;
    for (const auto& f : v.value("m_fillings", Json::array())) {
        const std::string type = Text(f, "type", "Positive");
        auto* object = engine::GameObject::Create(type + "Filling" + std::to_string(index++), &root->transform());
        object->transform().SetLocalPosition(ReadVector3(f, "center", {0.0f, 0.35f, 0.0f}));
        const engine::Vector3 box = ReadVector3(f, "size", {3.4f, 0.7f, 5.6f});
        Filling* filling = AddFilling(*object, type, f);
        // The object already exists at this point and stays as an empty child; its filling,
        // trigger and surface are left out.
        if (!filling) {
            engine::Log::Error("Platform '{}': filling type '{}' is none of Positive, Negative, Water, Fan", t.name, type);
            continue;
        }
        auto& trigger = object->AddComponent<engine::BoxCollider>(box);
        trigger.SetIsTrigger(true);
        filling->m_boxCollider = &trigger;
        filling->m_contactSound = Text(f, "m_contactSound", DefaultContactSound(type));
        if (f.contains("m_cottonMaterial")) filling->m_cottonMaterial = NamedMaterial(Text(f, "m_cottonMaterial", ""));
        for (const auto& web : f.value("m_cottonWebMaterials", Json::array()))
            if (web.is_string()) filling->m_cottonWebMaterials.push_back(NamedMaterial(web.get<std::string>()));
        auto* visual = CreateShape("Cube", "Surface", &object->transform(), NamedMaterial(Text(f, "material", "FillingPlain")));
        visual->transform().SetLocalScale({box.x, box.y * 0.5f, box.z});
        // The visible block fills the lower half of the trigger: for a height of 0.7 it is 0.35
        // high and its centre is 0.175 lower, so it reaches from the trigger's bottom to its
        // middle.
        visual->transform().SetLocalPosition({0.0f, -box.y * 0.25f, 0.0f});
    }

    index = 0;
    for (const auto& p : v.value("m_pieces", Json::array())) {
        const float radius = ReadFloat(p, "radius", 0.3f);
        auto* piece = CreateShape("Sphere", "Piece" + std::to_string(index++), &root->transform(),
                                  NamedMaterial(Text(p, "material", "PieceChocolate")));
        piece->transform().SetLocalPosition(ReadVector3(p, "position", {0.0f, radius, 0.0f}));
        piece->transform().SetLocalScale(engine::Vector3(radius * 2.0f));
        auto& body = piece->AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        // The collider's radius is in local units: scaled by 2 * 0.3 = 0.6, 0.5 becomes 0.3, the
        // radius asked for.
        auto& sphere = piece->AddComponent<engine::SphereCollider>(0.5f);
        sphere.SetIsTrigger(true);
        auto& component = piece->AddComponent<PieceFilling>();
        component.m_rigidbody = &body;
        component.m_sphereCollider = &sphere;
    }
    return root;
}

engine::GameObject* BuildSplash(const engine::ObjectTemplate& t, engine::Transform* parent) {
    auto* root = engine::GameObject::Create(t.name, parent);
    auto& effect = AddEffect(*root, false, 0.0f, engine::Color{0.7f, 0.85f, 1.0f, 0.9f});
    // The emission rate is 0, so this burst is the effect's only source of particles.
    effect.emission().bursts.push_back({0.0f, 12});
    effect.main().gravityModifier = 1.0f;
    return root;
}

}  // namespace

void RegisterPlatformTemplates(engine::TemplateRegistry& templates) {
    templates.RegisterOnce(kPlatformTemplate, BuildPlatform);
    templates.RegisterOnce(kSplashTemplate, BuildSplash);
}

}  // namespace zaffle
