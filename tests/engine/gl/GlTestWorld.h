#pragma once
// A drawing world for renderer tests: a 540x960 window on SDL's offscreen driver (Mesa's
// EGL, no display needed), an engine attached to it with the OpenGL renderer installed,
// and helpers to read pixels of the last frame. Tests skip, saying why, when no OpenGL
// context can be had at all.
#include "engine/gl/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"
#include "engine/window/DesktopWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gl_test {

using namespace varno::engine;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Stages for the shaders tests register: a mesh's positions with no lighting, and a blit
// that keeps the brighter of its source and "_PrevTex".
inline constexpr const char* kPlainMeshVertex = R"(#version 330 core
in vec3 a_position;
uniform mat4 u_model, u_view, u_projection;
void main() { gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0); }
)";
inline constexpr const char* kMaxBlitFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _PrevTex;
out vec4 fragColor;
void main() { fragColor = max(texture(_MainTex, v_uv), texture(_PrevTex, v_uv)); }
)";

class GlWorld : public ::testing::Test {
protected:
    // Declared before the engine: the renderer (inside the engine) goes first, while its
    // context still exists.
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<gl::GlRenderer> renderer;

    void SetUp() override {
        WindowOptions options;
        options.title = "renderer test";
        options.videoDriver = "offscreen";
        options.allowHeadlessDriver = true;
        options.vsync = false;
        std::string error;
        window = DesktopWindow::Open(options, error);
        if (!window) GTEST_SKIP() << "no OpenGL context: " << error;
        engine = std::make_unique<Engine>();
        engine->Get<SceneManager>();
        window->Attach(*engine);
        renderer = std::make_shared<gl::GlRenderer>(*engine);
        engine->Get<RenderSystem>().SetRenderer(renderer);
    }

    void TearDown() override {
        renderer.reset();
        if (window) window->Detach();
        engine.reset();
        window.reset();
    }

    void DrawFrame() {
        engine->Tick();
        pixels = renderer->ReadPixels(nullptr);
        width = Screen::Width();
        height = Screen::Height();
    }

    // (x, y) from the bottom left of the last frame.
    Rgba At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the frame";
            return {};
        }
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    Rgba At(const Vector2& p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    Rgba Centre() const { return At(width / 2, height / 2); }

    static Camera& MakeCamera(const Vector3& position, const Color& background) {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(std::string(Camera::kMainCameraTag));
        go->transform().SetPosition(position);
        Camera& camera = go->AddComponent<Camera>();
        camera.SetBackgroundColor(background);
        return camera;
    }

    static Light& MakeSun(const Vector3& eulerDegrees) {
        GameObject* go = GameObject::Create("Sun");
        go->transform().SetRotation(EulerDegrees(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z));
        return go->AddComponent<Light>();
    }

    static MeshRenderer& MakeShape(PrimitiveType type, const Vector3& position, const Color& color) {
        GameObject* go = CreatePrimitive(type);
        go->transform().SetPosition(position);
        MeshRenderer& r = *go->GetComponent<MeshRenderer>();
        r.material()->SetColor(color);
        return r;
    }

    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

inline bool Near(const Rgba& c, int r, int g, int b, int tolerance = 2) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

inline int Luma(const Rgba& c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

}  // namespace gl_test
