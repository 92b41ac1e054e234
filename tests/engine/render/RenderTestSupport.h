#pragma once
// A render world for tests: an engine with 0.1 s frames and the default 1080x1920 screen,
// helpers that make cameras, and a backend that records what it was asked to draw.
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace render_test {

using namespace varno::engine;

inline constexpr double kStep = 0.1;

// One Render call, reduced to what tests compare.
struct Pass {
    std::string camera;
    std::string base;
    int stackIndex = -1;
    RenderTexture* target = nullptr;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    std::vector<std::string> renderers;
};

class RecordingRenderer final : public IRenderer {
public:
    std::vector<std::string> calls;  // "begin", camera names, "end"
    std::vector<Pass> passes;
    std::string failOn;  // a camera whose pass throws

    void BeginFrame(std::int64_t) override { calls.push_back("begin"); }
    void Render(const RenderFrame& frame) override {
        calls.push_back(frame.camera->name());
        Pass pass{frame.camera->name(), frame.baseCamera->name(), frame.stackIndex, frame.target, frame.clearFlags, {}};
        for (const MeshRenderer* r : frame.renderers) pass.renderers.push_back(r->name());
        passes.push_back(std::move(pass));
        if (frame.camera->name() == failOn) throw std::runtime_error("backend failed");
    }
    void EndFrame() override { calls.push_back("end"); }
    std::vector<std::uint8_t> ReadPixels(RenderTexture*) override { return {}; }

    std::vector<std::string> Cameras() const {
        std::vector<std::string> names;
        for (const Pass& p : passes) names.push_back(p.camera);
        return names;
    }
};

class RenderFixture : public ::testing::Test {
protected:
    Engine engine{std::make_unique<SimulatedClock>(kStep)};
    SceneManager& scenes = engine.Get<SceneManager>();
    RenderSystem& rendering = engine.Get<RenderSystem>();

    static Camera& MakeCamera(const std::string& name, float depth = 0.0f, const std::string& tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        Camera& camera = go->AddComponent<Camera>();
        camera.SetDepth(depth);
        return camera;
    }

    void Play(double seconds) { engine.RunFrames(static_cast<std::int64_t>(seconds / kStep + 0.5)); }
};

}  // namespace render_test
