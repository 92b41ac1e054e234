#include "game/scenery/Scenery.h"

#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/scenery/SceneryPieces.h"
#include "game/stick/TemplateValues.h"
#include "techart/geometry/PlaneGenerator.h"

#include <cmath>
#include <functional>

namespace zaffle {
namespace {

// Where the meadow lies: at the platforms' underside, so the track stands on it.
constexpr float kGroundLevel = -0.4f;
constexpr float kGroundWidth = 90.0f;
constexpr float kGroundBeyond = 60.0f;  // before the start and after the finish

engine::Ref<Scenery>& CurrentScenery() {
    static engine::Ref<Scenery> current;
    return current;
}

}  // namespace

Scenery* Scenery::Current() { return CurrentScenery().Get(); }

techart::BatchReport Scenery::Report() const {
    const techart::AreaBatcher* batcher = m_batcher.Get();
    return batcher ? batcher->Report() : techart::BatchReport{};
}

void Scenery::Clear() {
    if (techart::AreaBatcher* batcher = m_batcher.Get()) batcher->Dispose();
    if (engine::GameObject* root = m_root.Get()) engine::Destroy(root);
    m_root.Reset();
    m_batcher.Reset();
}

void Scenery::OnDestroy() {
    if (CurrentScenery().Get() == this) CurrentScenery().Reset();
}

void Scenery::Build(float start, float end, const std::string& seedName) {
    Clear();
    engine::SeededRandom random(static_cast<std::int32_t>(std::hash<std::string>{}(seedName) & 0x7fffffff));
    const float length = std::max(1.0f, end - start);
    const float middle = (start + end) * 0.5f;

    auto* root = engine::GameObject::Create("SceneryRoot", &transform());
    m_root = root;
    root->transform().SetPosition({0.0f, kGroundLevel, middle});

    // The meadow: one plane whose cells wobble a little (they catch the light unevenly).
    auto* ground = engine::GameObject::Create("Meadow", &root->transform());
    auto& plane = ground->AddComponent<techart::PlaneGenerator>();
    plane.size = {kGroundWidth, length + 2.0f * kGroundBeyond};
    plane.segmentSize = {6.0f, 6.0f};
    plane.randomizeVertices = true;
    plane.usePerlinNoise = true;
    plane.perlinNoiseScale = 0.21f;
    plane.value = 0.4f;
    plane.Generate();
    auto& meadow = ground->AddComponent<engine::MeshRenderer>();
    meadow.SetSharedMaterial(NamedMaterial("GroundMeadow"));
    meadow.SetCastShadows(false);

    // Decoration and hills under one root that the batcher combines.
    auto* decor = engine::GameObject::Create("Decor", &root->transform());
    const float half = length * 0.5f + kGroundBeyond * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        for (float z = -half; z < half; z += m_spacing * (0.6f + 0.8f * random.Value())) {
            engine::GameObject* piece = scenery::AnyPiece(decor->transform(), random);
            const float x = side * (m_clearance + (m_reach - m_clearance) * random.Value());
            piece->transform().SetLocalPosition({x, 0.0f, z});
            piece->transform().SetLocalEulerAngles({0.0f, 360.0f * random.Value(), 0.0f});
        }
        for (float z = -half; z < half; z += 18.0f + 10.0f * random.Value()) {
            engine::GameObject* hill = scenery::Hill(decor->transform(), random);
            hill->transform().SetLocalPosition({side * (30.0f + 12.0f * random.Value()), 0.0f, z});
        }
    }
    auto& batcher = root->AddComponent<techart::AreaBatcher>();
    batcher.batchingRoot = &decor->transform();
    batcher.center = {0.0f, 4.0f, 0.0f};
    batcher.boundingBox = {kGroundWidth, 20.0f, 2.0f * half + 4.0f};
    batcher.segmentCounts = {1, 1, std::max(1, static_cast<int>(std::ceil(batcher.boundingBox.z / m_cellLength)))};
    batcher.OnValidate();
    batcher.Batch();
    // The shadow map is spent on the track and the candy; the decoration stays out of it.
    for (const auto& patch : batcher.Patches())
        if (auto* renderer = patch ? patch->GetComponent<engine::MeshRenderer>() : nullptr) renderer->SetCastShadows(false);
    m_batcher = &batcher;
    CurrentScenery() = this;
}

}  // namespace zaffle
