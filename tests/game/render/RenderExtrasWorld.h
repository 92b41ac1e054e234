#pragma once
// A headless world for the render extras: an engine with a scene manager, platforms made
// of cubes, and a backend that keeps render textures as CPU images (a camera's image is
// its clear colour) and records profiling sections.
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace render_extras_test {

using namespace varno::engine;

class ImageBackend final : public IRenderer {
public:
    std::vector<std::string> sections;
    void Render(const RenderFrame& frame) override {
        if (frame.target && frame.clearFlags == CameraClearFlags::SolidColor) frame.target->Fill(ToColor32(frame.clearColor));
    }
    std::vector<std::uint8_t> ReadPixels(RenderTexture* t) override { return t ? t->pixels() : std::vector<std::uint8_t>{}; }
    void BeginSample(std::string_view name) override { sections.emplace_back(name); }
};

class RenderExtrasWorld : public ::testing::Test {
protected:
    Engine engine{std::make_unique<SimulatedClock>(0.1)};
    SceneManager& scenes = engine.Get<SceneManager>();
    RenderSystem& rendering = engine.Get<RenderSystem>();
    std::shared_ptr<ImageBackend> backend = std::make_shared<ImageBackend>();

    void SetUp() override { rendering.SetRenderer(backend); }

    // A cube platform: `size` in x, y, z with its top face at y = 0.
    static GameObject* Platform(const Vector3& size, const Vector3& centreXZ = Vector3(0.0f)) {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube, "Platform");
        go->transform().SetPosition({centreXZ.x, -size.y * 0.5f, centreXZ.z});
        go->transform().SetLocalScale(size);
        return go;
    }
};

}  // namespace render_extras_test
