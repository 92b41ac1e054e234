// The window mode, built as the shared library the program loads when a window is asked for
// (see DesktopFront.h). The window opens where it was last closed (unless a size was asked
// for on the command line), wears the game's icon and pauses when it loses focus - unless a
// bot or a script plays, which do not care where the focus is.
#include "apps/zaffle/DesktopFront.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/AudioOutput.h"
#include "engine/console/imgui/ImGuiConsole.h"
#include "engine/debug/Log.h"
#include "engine/gl/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/window/DesktopWindow.h"
#include "engine/window/WindowPlacement.h"

namespace zaffle::app {
namespace {

using namespace varno::engine;

class DesktopFront final : public IDesktopFront {
public:
    explicit DesktopFront(std::unique_ptr<DesktopWindow> window) : m_window(std::move(window)) {}

    void Attach(Engine& engine) override {
        m_window->Attach(engine);
        m_renderer = std::make_shared<gl::GlRenderer>(engine);
        engine.Get<RenderSystem>().SetRenderer(m_renderer);
        m_audio = sdl::OpenAudioOutput(engine.Get<AudioSystem>());
    }

    void Prepare(const DesktopLook& look) override {
        if (look.keepLastPlace)
            if (auto placed = LoadWindowGeometry()) m_window->SetGeometry(*placed);
        if (!look.iconPixels.empty()) m_window->SetIcon(look.iconWidth, look.iconHeight, look.iconPixels);
        m_window->SetPauseOnFocusLoss(look.pauseOnFocusLoss);
    }

    void ShowConsole(DebugConsole& console) override {
        std::string error;
        m_console = ImGuiConsole::Create(console, *m_window, error);
        if (!m_console) {
            Log::Warning("The debug console cannot be drawn in the window: {}", error);
            return;
        }
        m_window->SetEventFilter([overlay = m_console.get()](const SDL_Event& e) { return overlay->HandleEvent(e); });
    }

    bool PumpEvents() override { return m_window->PumpEvents(); }
    void DrawOverlay() override {
        if (m_console) m_console->Draw();
    }
    void Present() override { m_window->Present(); }
    bool SaveScreenshotPng(const std::string& path) const override { return m_window->SaveScreenshotPng(path); }

    void Detach(Engine& engine) override {
        SaveWindowGeometry(m_window->geometry());
        sdl::CloseAudioOutput(engine.Get<AudioSystem>(), m_audio);
        // The renderer and the console overlay need the window's context while they go.
        m_window->SetEventFilter(nullptr);
        m_console.reset();
        engine.Get<RenderSystem>().SetRenderer(nullptr);
        m_renderer.reset();
        m_window->Detach();
    }

private:
    std::unique_ptr<DesktopWindow> m_window;
    std::shared_ptr<gl::GlRenderer> m_renderer;
    std::shared_ptr<sdl::SdlMixerBackend> m_audio;
    std::unique_ptr<ImGuiConsole> m_console;
};

}  // namespace
}  // namespace zaffle::app

extern "C" zaffle::app::IDesktopFront* zaffle_OpenDesktopFront(const zaffle::app::DesktopRequest& request,
                                                               std::string& error) {
    varno::engine::WindowOptions options;
    options.width = request.width;
    options.height = request.height;
    auto window = varno::engine::DesktopWindow::Open(options, error);
    return window ? new zaffle::app::DesktopFront(std::move(window)) : nullptr;
}
