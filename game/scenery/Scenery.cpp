#include "game/scenery/Scenery.h"

#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/scenery/SceneryPieces.h"
#include "game/stick/TemplateValues.h"
#include "techart/geometry/PlaneGenerator.h"

#include <cmath>
#include <functional>
#include <vector>

namespace zaffle {
namespace {

// Where the meadow lies: at the platforms' underside, so the track stands on it.
constexpr float kGroundLevel = -0.4f;
constexpr float kGroundWidth = 90.0f;
constexpr float kGroundBeyond = 60.0f;  // before the start and after the finish

// Where a shape stands in the world, composed exactly as a transform composes it (a
// translate × rotate × scale local matrix under the parent's), so the combined meshes come
// out as they would from an object per shape.
techart::PlacedMesh Placed(const techart::PlacedMesh& parent, const engine::Vector3& position,
                           const engine::Quaternion& rotation, const engine::Vector3& scale) {
    engine::Matrix4 local = glm::mat4_cast(rotation);
    local[0] *= scale.x;
    local[1] *= scale.y;
    local[2] *= scale.z;
    local[3] = engine::Vector4(position, 1.0f);
    return {nullptr, nullptr, parent.LocalToWorld * local, glm::normalize(parent.Rotation * rotation)};
}

// Every shape of a piece whose foot stands at `foot`.
void PlaceShapes(const techart::PlacedMesh& foot, const scenery::Shapes& shapes,
                 std::vector<techart::PlacedMesh>& placed) {
    for (const scenery::Shape& shape : shapes) {
        techart::PlacedMesh& at = placed.emplace_back(Placed(foot, shape.position, shape.rotation, shape.scale));
        at.Mesh = engine::PrimitiveMesh(shape.primitive);
        at.Material = shape.material;
    }
}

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
    // The combined meshes go now rather than with their objects at the end of the frame: a
    // level being replaced would otherwise hold its scenery while the next one's is built.
    if (techart::AreaBatcher* batcher = m_batcher.Get()) {
        for (const auto& patch : batcher->Patches())
            if (engine::MeshFilter* filter = patch.Get()) filter->SetSharedMesh(nullptr);
        batcher->Dispose();
    }
    if (engine::MeshFilter* meadow = m_meadow.Get()) meadow->SetSharedMesh(nullptr);
    if (engine::GameObject* root = m_root.Get()) engine::Destroy(root);
    m_root.Reset();
    m_batcher.Reset();
    m_meadow.Reset();
}

void Scenery::OnDestroy() {
    if (CurrentScenery().Get() == this) CurrentScenery().Reset();
}

void Scenery::Build(float start, float end, const std::string& seedName) {
    Clear();
    // The level this one replaces is on its way out (destroyed at the end of the frame); its
    // scenery is let go before this one is made, so the two are never held at once.
    if (Scenery* previous = Current(); previous && previous != this && previous->gameObject().IsDestroying())
        previous->Clear();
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
    m_meadow = ground->GetComponent<engine::MeshFilter>();
    auto& meadow = ground->AddComponent<engine::MeshRenderer>();
    meadow.SetSharedMaterial(NamedMaterial("GroundMeadow"));
    meadow.SetCastShadows(false);

    // Decoration and hills, described where they stand and combined straight into the
    // batches: no object is made for any of the thousands of shapes.
    auto* decor = engine::GameObject::Create("Decor", &root->transform());
    const techart::PlacedMesh decorPose{nullptr, nullptr, decor->transform().localToWorldMatrix(),
                                        decor->transform().rotation()};
    std::vector<techart::PlacedMesh> placed;
    scenery::Shapes shapes;
    const engine::Quaternion upright(1.0f, 0.0f, 0.0f, 0.0f);
    const float half = length * 0.5f + kGroundBeyond * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        for (float z = -half; z < half; z += m_spacing * (0.6f + 0.8f * random.Value())) {
            scenery::AnyPiece(random, shapes);
            const float x = side * (m_clearance + (m_reach - m_clearance) * random.Value());
            const engine::Quaternion turn = glm::normalize(engine::EulerDegrees(0.0f, 360.0f * random.Value(), 0.0f));
            PlaceShapes(Placed(decorPose, {x, 0.0f, z}, turn, engine::Vector3(1.0f)), shapes, placed);
        }
        for (float z = -half; z < half; z += 18.0f + 10.0f * random.Value()) {
            scenery::Hill(random, shapes);
            const float x = side * (30.0f + 12.0f * random.Value());
            PlaceShapes(Placed(decorPose, {x, 0.0f, z}, upright, engine::Vector3(1.0f)), shapes, placed);
        }
    }
    auto& batcher = root->AddComponent<techart::AreaBatcher>();
    batcher.batchingRoot = &decor->transform();
    batcher.center = {0.0f, 4.0f, 0.0f};
    // The candy materials are plain colours that sample no texture, so the pieces' UVs would
    // only take room in every combined mesh.
    batcher.settings.UV0 = false;
    batcher.boundingBox = {kGroundWidth, 20.0f, 2.0f * half + 4.0f};
    batcher.segmentCounts = {1, 1, std::max(1, static_cast<int>(std::ceil(batcher.boundingBox.z / m_cellLength)))};
    batcher.OnValidate();
    batcher.Batch(placed);
    // The shadow map is spent on the track and the candy; the decoration stays out of it.
    for (const auto& patch : batcher.Patches())
        if (auto* renderer = patch ? patch->GetComponent<engine::MeshRenderer>() : nullptr) renderer->SetCastShadows(false);
    m_batcher = &batcher;
    CurrentScenery() = this;
}

}  // namespace zaffle
