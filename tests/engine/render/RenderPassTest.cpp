// Render passes around a camera's frame: order, command buffers, temporaries, CPU blits,
// and the object-tree bounds utility.
#include "RenderTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/CpuBlit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderPassRunner.h"
#include "engine/render/RendererBounds.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/Shader.h"

#include <gmock/gmock.h>

namespace render_test {
namespace {

using ::testing::ElementsAre;

// A backend that reports the events given to it while drawing, records blits and sections.
class EventRenderer final : public IRenderer {
public:
    // Announced in this order on each Render call. An event left out here makes the pipeline run
    // its passes after drawing.
    std::vector<RenderPassEvent> reports;
    std::vector<std::string>* log = nullptr;
    std::vector<std::string> sections;
    int blits = 0;

    // Logs an event before running its passes, so the log shows which event set a pass off. The
    // fill at the end covers whatever those passes wrote to the target, while passes run after
    // Render returns already see the new colour.
    void Render(const RenderFrame& frame) override {
        if (log) log->push_back("draw " + frame.camera->name());
        for (RenderPassEvent e : reports) {
            if (log) log->push_back("event " + std::to_string(static_cast<int>(e)));
            frame.RunPasses(e);
        }
        if (frame.target && frame.clearFlags == CameraClearFlags::SolidColor) frame.target->Fill(ToColor32(frame.clearColor));
    }
    // A null target gives an empty vector.
    std::vector<std::uint8_t> ReadPixels(RenderTexture* t) override { return t ? t->pixels() : std::vector<std::uint8_t>{}; }
    // Counts the call and hands it to the base class, so the pixels really change and tests can
    // check the result.
    void Blit(RenderTexture* s, RenderTexture* d, const Material* m, int pass, const RenderFrame& f) override {
        ++blits;
        IRenderer::Blit(s, d, m, pass, f);
    }
    void BeginSample(std::string_view name) override { sections.push_back("begin " + std::string(name)); }
    void EndSample(std::string_view name) override { sections.push_back("end " + std::string(name)); }
};

// A pass that logs its calls and runs a scripted body.
class LoggingPass final : public ScriptableRenderPass {
public:
    // The log is held by reference and must outlive the pass; the tests use the fixture's own
    // vector, which outlives their local passes.
    LoggingPass(std::string name, RenderPassEvent event, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {
        renderPassEvent = event;
    }
    // The three bodies are optional: an empty one is skipped, but the call is still logged.
    std::function<void(CommandBuffer&, const RenderingData&)> setup;
    std::function<void(ScriptableRenderContext&, const RenderingData&)> execute;
    std::function<void(CommandBuffer*)> cleanup;

    void OnCameraSetup(CommandBuffer& cmd, const RenderingData& data) override {
        m_log.push_back("setup " + m_name);
        if (setup) setup(cmd, data);
    }
    void Execute(ScriptableRenderContext& context, const RenderingData& data) override {
        m_log.push_back("execute " + m_name);
        if (execute) execute(context, data);
    }
    void OnCameraCleanup(CommandBuffer* cmd) override {
        m_log.push_back("cleanup " + m_name);
        if (cleanup) cleanup(cmd);
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class PassesFeature final : public ScriptableRendererFeature {
public:
    // Not owned. The tests point these at local variables, so no frame may be rendered with this
    // feature after the test body ends unless the list is emptied first.
    std::vector<ScriptableRenderPass*> passes;
    int created = 0;
    void Create() override { ++created; }
    // Queues the passes in list order and leaves sorting by event to the renderer.
    void AddRenderPasses(ScriptableRenderer& renderer, const RenderingData&) override {
        for (auto* p : passes) renderer.EnqueuePass(*p);
    }
};

class RenderPassFixture : public RenderFixture {
protected:
    std::vector<std::string> log;
    std::shared_ptr<EventRenderer> backend = std::make_shared<EventRenderer>();
    std::shared_ptr<PassesFeature> feature = std::make_shared<PassesFeature>();
    std::shared_ptr<ScriptableRenderer> pipeline = std::make_shared<ScriptableRenderer>();

    void SetUp() override {
        backend->log = &log;
        rendering.SetRenderer(backend);
        pipeline->AddRendererFeature(feature);
    }

    // Makes a camera that draws into its own w by h texture and uses the shared pipeline. A camera
    // from MakeCamera alone has no pipeline and therefore runs no passes.
    Camera& TextureCamera(const std::string& name, int w, int h, const Color& clear) {
        Camera& camera = MakeCamera(name);
        camera.SetTargetTexture(RenderTexture::Create(w, h));
        camera.SetBackgroundColor(clear);
        camera.SetScriptableRenderer(pipeline);
        return camera;
    }
};

TEST_F(RenderPassFixture, PassesRunAtTheEventsTheBackendReportsInEventOrder) {
    LoggingPass late("late", RenderPassEvent::AfterRendering, log);
    LoggingPass opaque("opaque", RenderPassEvent::AfterRenderingOpaques, log);
    LoggingPass first("first", RenderPassEvent::BeforeRenderingOpaques, log);
    // Listed in reverse of their event order, so the expected log can only come about if the
    // pipeline sorts them.
    feature->passes = {&late, &opaque, &first};
    backend->reports = {RenderPassEvent::BeforeRenderingOpaques, RenderPassEvent::AfterRenderingOpaques};
    TextureCamera("ditch", 4, 4, {});

    engine.Tick();

    // The feature is set up once, when it joins the pipeline or first runs, and not again for each
    // of the three passes.
    EXPECT_EQ(feature->created, 1);
    // Set-ups in event order before drawing; each pass at its event; a pass whose event the
    // backend never reported still runs once, when the camera is done; clean-ups last.
    EXPECT_THAT(log, ElementsAre("setup first", "setup opaque", "setup late", "draw ditch", "event 250", "execute first",
                                 "event 300", "execute opaque", "execute late", "cleanup first", "cleanup opaque",
                                 "cleanup late"));
}

TEST_F(RenderPassFixture, InactiveFeaturesAndCamerasWithoutARendererRunNoPasses) {
    LoggingPass pass("p", RenderPassEvent::AfterRenderingOpaques, log);
    feature->passes = {&pass};
    feature->SetActive(false);
    TextureCamera("with", 4, 4, {});
    MakeCamera("without");
    engine.Tick();
    EXPECT_THAT(log, ElementsAre("draw with", "draw without"));

    feature->SetActive(true);
    log.clear();
    engine.Tick();
    // The backend reports no events here, so the pass executes after its camera has drawn, but
    // before the next camera starts.
    EXPECT_THAT(log, ElementsAre("setup p", "draw with", "execute p", "cleanup p", "draw without"));
}

TEST_F(RenderPassFixture, TemporariesLiveForTheCameraFrameAndComeBackFromThePool) {
    const int tempId = Shader::PropertyToID("_PassTestTemp");
    LoggingPass pass("p", RenderPassEvent::AfterRendering, log);
    std::vector<RenderTexture*> seen;
    RenderTextureDescriptor seenDescriptor;
    pass.setup = [&](CommandBuffer& cmd, const RenderingData& data) {
        seenDescriptor = data.cameraData.cameraTargetDescriptor;
        // Asks for a texture shaped like the camera's target, which is why the size checked below
        // is 8 by 2.
        cmd.GetTemporaryRT(tempId, data.cameraData.cameraTargetDescriptor, FilterMode::Bilinear);
    };
    pass.execute = [&](ScriptableRenderContext&, const RenderingData&) {
        // Looked up while the pass executes, since the id leads to a texture only during the
        // camera's frame.
        seen.push_back(rendering.passRunner().Temporary(tempId));
    };
    // No release: the pipeline takes the temporary back when the camera is done.
    feature->passes = {&pass};
    TextureCamera("c", 8, 2, {});

    engine.RunFrames(2);

    ASSERT_EQ(seen.size(), 2u);
    ASSERT_NE(seen[0], nullptr);
    // The same object in both frames shows that the second request was met from the pool and not
    // by a new texture.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0]->width(), 8);
    EXPECT_EQ(seen[0]->height(), 2);
    EXPECT_EQ(seen[0]->filterMode(), FilterMode::Bilinear);
    EXPECT_EQ(seenDescriptor.width, 8);
    EXPECT_EQ(rendering.passRunner().Temporary(tempId), nullptr);
    // One free texture after two frames: the first was returned and reused, and no second one was
    // made.
    EXPECT_EQ(rendering.passRunner().pool().freeCount(), 1u);
}

TEST_F(RenderPassFixture, BlitsThroughAContextMergeWithTheMaterialsTexturesOnTheCpu) {
    const int tempId = Shader::PropertyToID("_PassTestBlit");
    auto mask = RenderTexture::Create(2, 2);
    // Blue is set in the mask alone and in neither clear colour, so a blue of 200 in the result
    // proves that the material's texture took part in the merge.
    mask->Fill({0, 0, 200, 0});
    auto merge = std::make_shared<Material>("merge");
    merge->SetTexture("_PrevTex", mask);
    LoggingPass pass("p", RenderPassEvent::AfterRenderingTransparents, log);
    pass.setup = [&](CommandBuffer& cmd, const RenderingData& d) {
        cmd.GetTemporaryRT(tempId, d.cameraData.cameraTargetDescriptor);
    };
    pass.execute = [&](ScriptableRenderContext& context, const RenderingData&) {
        CommandBuffer* cmd = CommandBufferPool::Get("merge");
        cmd->BeginSample("merge");
        // Merges the camera's image with the mask held by the material. The result goes to a
        // temporary first, because the mask is being read here and can be overwritten only by the
        // next blit.
        cmd->Blit(BuiltinRenderTextureType::CameraTarget, RenderTargetIdentifier(tempId), merge);
        cmd->EndSample("merge");
        // Without a material this is a plain copy, which makes the merged image the mask for the
        // next frame.
        cmd->Blit(RenderTargetIdentifier(tempId), mask);
        context.ExecuteCommandBuffer(*cmd);
        // The context keeps its own copy: releasing (clearing) the buffer loses nothing.
        CommandBufferPool::Release(cmd);
    };
    pass.cleanup = [&](CommandBuffer* cmd) { cmd->ReleaseTemporaryRT(tempId); };
    feature->passes = {&pass};
    backend->reports = {RenderPassEvent::AfterRenderingTransparents};
    // The EventRenderer fills the target after reporting, so the pass sees the previous
    // frame's clear colour: draw twice, changing the colour in between.
    Camera& camera = TextureCamera("c", 4, 4, {1.0f, 0.0f, 0.0f, 1.0f});
    engine.Tick();
    // The pass of the second frame still finds red in the target; this green is filled in only
    // afterwards.
    camera.SetBackgroundColor({0.0f, 0.4f, 0.0f, 1.0f});
    engine.Tick();

    // Two blits in each of the two frames.
    EXPECT_EQ(backend->blits, 4);
    EXPECT_THAT(backend->sections, ElementsAre("begin merge", "end merge", "begin merge", "end merge"));
    // Nearest resampling 4x4 -> 2x2; every channel keeps its maximum over the frames.
    EXPECT_EQ(mask->GetPixel(1, 1), (Color32{255, 0, 200, 255}));
    // 0.4 * 255 = 102 in the green channel.
    EXPECT_EQ(camera.targetTexture()->GetPixel(0, 0), (Color32{0, 102, 0, 255}));
    engine.Tick();
    // The third frame is the first in which the pass sees the green fill, so 102 joins the red and
    // blue already gathered in the mask.
    EXPECT_EQ(mask->GetPixel(0, 0), (Color32{255, 102, 200, 255}));
}

TEST_F(RenderPassFixture, BadTargetsAreReportedAndUnbalancedSectionsClosed) {
    LogCapture logs;
    LoggingPass pass("p", RenderPassEvent::AfterRendering, log);
    pass.execute = [&](ScriptableRenderContext& context, const RenderingData&) {
        CommandBuffer cmd;
        // Left open on purpose: the matching end has to be supplied when the buffer is run.
        cmd.BeginSample("open");
        cmd.Blit(RenderTargetIdentifier(Shader::PropertyToID("_NeverAsked")), BuiltinRenderTextureType::CameraTarget);
        // A default-made identifier refers to no target at all, which is a different error from an
        // unknown temporary.
        cmd.Blit(RenderTargetIdentifier(), BuiltinRenderTextureType::CameraTarget);
        context.ExecuteCommandBuffer(cmd);
    };
    feature->passes = {&pass};
    TextureCamera("c", 2, 2, {});
    engine.Tick();

    // Neither blit reaches the backend; both are dropped with a message.
    EXPECT_EQ(backend->blits, 0);
    EXPECT_TRUE(logs.Contains("'_NeverAsked' is not a temporary"));
    EXPECT_TRUE(logs.Contains("names no render target"));
    EXPECT_THAT(backend->sections, ElementsAre("begin open", "end open"));
}

TEST(CommandBufferPoolTest, ReleasedBuffersAreClearedAndReused) {
    CommandBuffer* a = CommandBufferPool::Get("a");
    a->BeginSample("x");
    // The pool is shared by the whole process, so the test compares with the count at this point
    // instead of assuming zero.
    const std::size_t inUse = CommandBufferPool::InUseCount();
    CommandBufferPool::Release(a);
    EXPECT_EQ(CommandBufferPool::InUseCount(), inUse - 1);
    CommandBuffer* b = CommandBufferPool::Get("b");
    EXPECT_EQ(a, b);
    // The recorded sample from the first use is gone, and the buffer carries the name of its new
    // user.
    EXPECT_TRUE(b->empty());
    EXPECT_EQ(b->name(), "b");
    CommandBufferPool::Release(b);
}

TEST(CpuBlitTest, CopiesResampleAndNeverReadWhatTheyWrite) {
    auto source = RenderTexture::Create(2, 1);
    // Two RGBA pixels side by side, with red 10 on the left and 20 on the right.
    source->WritablePixels() = {10, 0, 0, 255, 20, 0, 0, 255};
    auto dest = RenderTexture::Create(4, 2);
    CpuBlit(source.get(), dest.get(), nullptr);
    EXPECT_EQ(dest->GetPixel(1, 1), (Color32{10, 0, 0, 255}));
    // Doubling the width gives each source pixel two columns: columns 0 and 1 read red 10, columns
    // 2 and 3 read red 20. Both rows repeat the single source row.
    EXPECT_EQ(dest->GetPixel(2, 0), (Color32{20, 0, 0, 255}));

    // Merging a texture with itself through a material that holds it: a fixed point.
    auto material = std::make_shared<Material>();
    material->SetTexture("_PrevTex", dest);
    CpuBlit(dest.get(), dest.get(), material.get());
    // Source, destination and the material's texture are one object here, and the maximum of a
    // value with itself changes nothing.
    EXPECT_EQ(dest->GetPixel(3, 1), (Color32{20, 0, 0, 255}));
    // The screen has no CPU image.
    CpuBlit(nullptr, dest.get(), nullptr);
    // A null source overwrites the destination with default pixels; the earlier red 20 does not
    // survive.
    EXPECT_EQ(dest->GetPixel(3, 1), (Color32{}));
}

TEST_F(RenderFixture, RenderersBoundsCoverTheWholeTreeIncludingInactiveParts) {
    GameObject* root = GameObject::Create("root");
    root->transform().SetPosition({5, 0, 0});
    // Without renderers the result is an empty box at the object's own position, not at the world
    // origin.
    EXPECT_EQ(GetRenderersBounds(*root), Bounds(Vector3(5, 0, 0), Vector3(0.0f)));

    GameObject* a = CreatePrimitive(PrimitiveType::Cube);
    // Passing false keeps the local values as they are, so the cube moves along with its new
    // parent.
    a->transform().SetParent(&root->transform(), false);
    a->transform().SetLocalPosition({0, 0, 0});
    GameObject* b = CreatePrimitive(PrimitiveType::Cube);
    b->transform().SetParent(&a->transform(), false);
    b->transform().SetLocalPosition({0, 0, 10});
    b->transform().SetLocalScale({2, 2, 2});
    b->SetActive(false);

    // The first cube spans 4.5 to 5.5 in X and -0.5 to 0.5 in Z. The second, scaled to 2 and
    // placed at Z 10, spans 4 to 6 in X, -1 to 1 in Y and 9 to 11 in Z. The upper Z of 11 is
    // reached only if the inactive cube counts.
    const Bounds box = GetRenderersBounds(*root);
    EXPECT_EQ(box.min(), Vector3(4.0f, -1.0f, -0.5f));
    EXPECT_EQ(box.max(), Vector3(6.0f, 1.0f, 11.0f));
}

}  // namespace
}  // namespace render_test
