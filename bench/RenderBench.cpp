// Render benchmark: one frame of a level at 540x960 through the OpenGL renderer, on whatever
// OpenGL the machine offers (Mesa's software rasteriser under Xvfb or SDL's offscreen
// driver). The smart bot plays the first level until the candy has ten layers (topped up
// from the filling under the stick where the level is short of sweet platforms); then the
// game stands still and the same frame is drawn over and over:
//   BM_Frame3DPass  - cameras, shadows, meshes and particles, with every canvas switched off;
//   BM_FrameUiPass  - the canvases of that frame alone, through the UI renderer;
//   BM_FrameWhole   - both, as the game draws a frame, with the count of GL calls in one
//                     frame that read back or wait for the GPU (its "stalls" counter).
// glFinish ends every iteration, so the times are the GPU's (the rasteriser's) and not just
// the cost of queuing commands.
#include "apps/zaffle/GameRun.h"
#include "apps/zaffle/Options.h"
#include "apps/zaffle/play/PlaySession.h"
#include "engine/debug/Log.h"
#include "engine/gl/FontAtlas.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlTextures.h"
#include "engine/gl/UiRenderer.h"
#include "engine/math/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Screen.h"
#include "engine/window/DesktopWindow.h"
#include "game/stick/CottonController.h"
#include "game/stick/Filling.h"
#include "game/track/TrackProbe.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>

// The GL calls that read back or wait for the GPU, defined here so that the renderer's calls
// (linked into this program) come through a count before they reach the driver. The count
// runs only while a frame is drawn for it.
namespace stalls {
bool counting = false;
int count = 0;
template <typename Fn>
Fn Real(const char* name) {
    static_assert(sizeof(Fn) == sizeof(void*));
    void* found = dlsym(RTLD_NEXT, name);
    Fn fn = nullptr;
    std::memcpy(&fn, &found, sizeof fn);
    return fn;
}
void Note() {
    if (counting) ++count;
}
}  // namespace stalls

extern "C" {
void glReadPixels(GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* pixels) {
    static auto real = stalls::Real<void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)>("glReadPixels");
    stalls::Note();
    real(x, y, w, h, format, type, pixels);
}
void glGetIntegerv(GLenum name, GLint* data) {
    static auto real = stalls::Real<void (*)(GLenum, GLint*)>("glGetIntegerv");
    stalls::Note();
    real(name, data);
}
void glGetFloatv(GLenum name, GLfloat* data) {
    static auto real = stalls::Real<void (*)(GLenum, GLfloat*)>("glGetFloatv");
    stalls::Note();
    real(name, data);
}
void glGetBooleanv(GLenum name, GLboolean* data) {
    static auto real = stalls::Real<void (*)(GLenum, GLboolean*)>("glGetBooleanv");
    stalls::Note();
    real(name, data);
}
GLenum glGetError() {
    static auto real = stalls::Real<GLenum (*)()>("glGetError");
    stalls::Note();
    return real();
}
void glFinish() {
    static auto real = stalls::Real<void (*)()>("glFinish");
    stalls::Note();
    real();
}
void glGetTexImage(GLenum target, GLint level, GLenum format, GLenum type, void* pixels) {
    static auto real = stalls::Real<void (*)(GLenum, GLint, GLenum, GLenum, void*)>("glGetTexImage");
    stalls::Note();
    real(target, level, format, type, pixels);
}
}

namespace {

using namespace varno::engine;

constexpr int kLayers = 10;

// The game in one level, standing still with the candy at kLayers layers.
class FrozenLevel {
public:
    static FrozenLevel& Get() {
        static FrozenLevel level;
        return level;
    }

    bool Ready() const { return m_ready; }
    const std::string& Problem() const { return m_problem; }
    int Layers() const { return m_layers; }
    RenderSystem& Render() { return m_engine->Get<RenderSystem>(); }
    std::vector<Canvas*> Canvases() { return m_engine->Get<CanvasRegistry>().Canvases(); }
    Vector2 ScreenSize() { return m_engine->Get<Screen>().info().size(); }
    std::int64_t Frame() const { return m_engine->Time().frameCount; }

private:
    FrozenLevel() {
        WindowOptions windowOptions;
        windowOptions.vsync = false;
        windowOptions.allowHeadlessDriver = true;
        windowOptions.hidden = true;
        m_window = DesktopWindow::Open(windowOptions, m_problem);
        if (!m_window) return;
        m_dataDir = std::filesystem::temp_directory_path() / ("zaffle-render-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_dataDir);
        Log::SetMinLevel(LogLevel::Error);
        // The game's clock steps a fixed sixtieth of a second, so the level looks the same
        // however long the frames take to draw.
        m_engine = std::make_unique<Engine>(std::make_unique<SimulatedClock>(1.0 / 60.0));
        Random::InitState(1);
        m_window->Attach(*m_engine);
        m_renderer = std::make_shared<gl::GlRenderer>(*m_engine);
        m_engine->Get<RenderSystem>().SetRenderer(m_renderer);
        m_engine->Get<Preferences>().Open(m_dataDir / Preferences::DefaultFileName);

        zaffle::app::StartProgram(*m_engine);
        std::ostringstream lines;
        m_play = std::make_unique<zaffle::play::PlaySession>(
            zaffle::app::ParseOptions({"--bot", "smart", "--data-dir", m_dataDir.string()}), lines);
        PlayToLayers();
    }

    ~FrozenLevel() {
        m_play.reset();
        if (m_window) {
            m_engine->Get<RenderSystem>().SetRenderer(nullptr);
            m_renderer.reset();
            m_window->Detach();
        }
        std::error_code ec;
        if (!m_dataDir.empty()) std::filesystem::remove_all(m_dataDir, ec);
    }

    zaffle::CottonController* Candy() const {
        auto found = m_engine->Get<SceneManager>().FindObjectsOfType<zaffle::CottonController>();
        return found.empty() ? nullptr : found.front();
    }

    // Candy layers on the stick, the bare stick's own layer not counted.
    int CountLayers(const zaffle::CottonController& candy) const {
        int layers = -1;
        for (const auto& layer : candy.AllCotton())
            if (layer.Get()) ++layers;
        return layers;
    }

    void PlayToLayers() {
        // Into the run: the bot starts the level and steers.
        m_engine->RunUntil(
            [] {
                const zaffle::ITrackProbe* probe = zaffle::play::EngineHooks::CurrentTrack();
                return probe && probe->IsRunActive();
            },
            60 * 60);
        zaffle::CottonController* candy = Candy();
        if (!candy) {
            m_problem = "no level came into play";
            return;
        }
        // Let the bot gather what the level gives in its first seconds, then top up to
        // kLayers with the filling the stick is in (or any on the track).
        m_engine->RunFrames(4 * 60);
        candy = Candy();
        for (int guard = 0; candy && CountLayers(*candy) + candy->PendingLayers() < kLayers && guard < 64; ++guard) {
            zaffle::Filling* filling = candy->CurrentFilling();
            if (!filling) {
                auto all = m_engine->Get<SceneManager>().FindObjectsOfType<zaffle::Filling>();
                filling = all.empty() ? nullptr : all.front();
            }
            if (!filling) break;
            candy->CreateCotton(*filling);
        }
        m_engine->RunUntil([&] { return !Candy() || Candy()->PendingLayers() == 0; }, 120);
        m_engine->RunFrames(2);
        candy = Candy();
        m_layers = candy ? CountLayers(*candy) : 0;
        if (m_layers < kLayers) {
            m_problem = "the candy has only " + std::to_string(m_layers) + " layers";
            return;
        }
        m_ready = true;
    }

    std::filesystem::path m_dataDir;
    std::unique_ptr<DesktopWindow> m_window;
    std::unique_ptr<Engine> m_engine;
    std::shared_ptr<gl::GlRenderer> m_renderer;
    std::unique_ptr<zaffle::play::PlaySession> m_play;
    int m_layers = 0;
    bool m_ready = false;
    std::string m_problem;
};

bool Prepare(benchmark::State& state, FrozenLevel& level) {
    if (level.Ready()) return true;
    state.SkipWithError(("no frame to draw: " + level.Problem()).c_str());
    return false;
}

void BM_Frame3DPass(benchmark::State& state) {
    FrozenLevel& level = FrozenLevel::Get();
    if (!Prepare(state, level)) return;
    std::vector<Canvas*> canvases = level.Canvases();
    for (Canvas* c : canvases) c->SetEnabled(false);
    for (auto _ : state) {
        level.Render().Render();
        glFinish();
    }
    for (Canvas* c : canvases) c->SetEnabled(true);
    state.counters["layers"] = level.Layers();
}
BENCHMARK(BM_Frame3DPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameUiPass(benchmark::State& state) {
    FrozenLevel& level = FrozenLevel::Get();
    if (!Prepare(state, level)) return;
    gl::GlTextures textures;
    gl::FontLibrary fonts;
    gl::UiRenderer ui(textures, fonts);
    const Vector2 screen = level.ScreenSize();
    const std::vector<Canvas*> all = level.Canvases();
    const std::vector<Canvas*> order = gl::UiRenderer::DrawOrder(all);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    for (auto _ : state) {
        ui.Draw(order, screen, screen, level.Frame());
        glFinish();
    }
    state.counters["canvases"] = static_cast<double>(order.size());
    state.counters["batches"] = ui.lastBatchCount();
}
BENCHMARK(BM_FrameUiPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameWhole(benchmark::State& state) {
    FrozenLevel& level = FrozenLevel::Get();
    if (!Prepare(state, level)) return;
    // One steady frame counted (the level has been drawn before, so nothing is made now).
    level.Render().Render();
    stalls::count = 0;
    stalls::counting = true;
    level.Render().Render();
    const int counted = stalls::count;
    glGetError();  // proves the calls come through the count
    stalls::counting = false;
    state.counters["stalls"] = counted;
    state.counters["stalls_seen"] = stalls::count > counted ? 1 : 0;
    for (auto _ : state) {
        level.Render().Render();
        glFinish();
    }
    state.counters["layers"] = level.Layers();
}
BENCHMARK(BM_FrameWhole)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
