#include "game/finish/FinishArea.h"

#include "engine/scene/GameObject.h"
#include "game/stick/TemplateValues.h"

#include <string>

namespace zaffle {
namespace {

constexpr float kWidth = 9.0f;       // the ground, across the track
constexpr float kDepth = 9.0f;       // beyond the edge
constexpr float kPostHeight = 3.2f;
constexpr float kPostSpread = 4.4f;  // from the middle to each post

engine::GameObject* Piece(const char* shape, std::string name, engine::Transform& parent, const char* material,
                          const engine::Vector3& position, const engine::Vector3& scale) {
    auto* piece = CreateShape(shape, std::move(name), &parent, NamedMaterial(material));
    piece->transform().SetLocalPosition(position);
    piece->transform().SetLocalScale(scale);
    return piece;
}

// Paper in two colours, blown up and out of a post's top; it falls in the world, not with
// the post.
engine::ParticleSystem& Cannon(engine::Transform& parent, const engine::Vector3& at, const engine::Color& a,
                               const engine::Color& b, float lean) {
    auto* object = engine::GameObject::Create("Confetti", &parent);
    object->transform().SetLocalPosition(at);
    object->transform().SetLocalEulerAngles({-70.0f, lean, 0.0f});  // the cone's +z points up and inwards
    auto& fx = object->AddComponent<engine::ParticleSystem>();
    auto& main = fx.main();
    main.playOnAwake = false;
    main.looping = false;
    main.duration = 1.0f;
    main.startLifetime = engine::ParticleRange(1.8f, 2.6f);
    main.startSpeed = engine::ParticleRange(6.0f, 10.0f);
    main.startSize = engine::ParticleRange(0.12f, 0.22f);
    main.startColor = engine::ParticleColorRange(a, b);
    main.gravityModifier = 0.6f;
    main.simulationSpace = engine::ParticleSimulationSpace::World;
    main.maxParticles = 80;
    fx.emission().rateOverTime = 0.0f;
    fx.emission().bursts = {{0.0f, 70}};
    fx.shape().type = engine::ParticleShapeType::Cone;
    fx.shape().angle = 28.0f;
    fx.shape().radius = 0.2f;
    return fx;
}

}  // namespace

void FinishCelebration::Fire() {
    for (auto& cannon : m_cannons)
        if (engine::ParticleSystem* fx = cannon.Get()) fx->Play();
}

bool FinishCelebration::Firing() const {
    for (const auto& cannon : m_cannons)
        if (const engine::ParticleSystem* fx = cannon.Get(); fx && fx->IsAlive()) return true;
    return false;
}

FinishCelebration& BuildFinishArea(engine::Transform& finish, float edgeDistance) {
    auto* area = engine::GameObject::Create("FinishArea", &finish);
    engine::Transform& at = area->transform();
    // The ground: flush with the platforms' top, from the track's edge to beyond the person.
    Piece("Cube", "Ground", at, "FinishGround", {0, -0.25f, edgeDistance - kDepth * 0.5f}, {kWidth, 0.5f, kDepth});
    // The line across the end of the track.
    Piece("Cube", "FinishLine", at, "FinishLine", {0, 0.005f, edgeDistance - 0.4f}, {kWidth - 1.0f, 0.02f, 0.8f});
    // Candy posts with a chequered banner between them and a balloon on each.
    const char* balloons[2] = {"BalloonPink", "BalloonSky"};
    auto& celebration = area->AddComponent<FinishCelebration>();
    const engine::Color paper[2][2] = {{{1.0f, 0.62f, 0.78f, 1}, {1.0f, 0.9f, 0.5f, 1}}, {{0.6f, 0.82f, 1.0f, 1}, {0.62f, 0.92f, 0.78f, 1}}};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const engine::Vector3 post(side * kPostSpread, kPostHeight * 0.5f, edgeDistance - 0.4f);
        Piece("Cylinder", "Post", at, "StickStriped", post, {0.24f, kPostHeight * 0.5f, 0.24f});
        Piece("Sphere", "Balloon", at, balloons[i], post + engine::Vector3(0, kPostHeight * 0.5f + 0.45f, 0),
              {0.7f, 0.85f, 0.7f});
        celebration.m_cannons.emplace_back(
            &Cannon(at, post + engine::Vector3(0, kPostHeight * 0.5f, 0), paper[i][0], paper[i][1], -side * 20.0f));
    }
    Piece("Cube", "Banner", at, "FinishLine", {0, kPostHeight - 0.2f, edgeDistance - 0.4f}, {kPostSpread * 2.0f, 0.45f, 0.12f});
    return celebration;
}

}  // namespace zaffle
