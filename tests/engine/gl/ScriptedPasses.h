#pragma once
// A render pass whose commands a test writes as a lambda, and the renderer feature that
// queues it for every camera of its renderer.
#include "engine/render/CommandBuffer.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/render/ScriptableRenderer.h"

#include <functional>

namespace gl_test {

using namespace varno::engine;

class ScriptedPass final : public ScriptableRenderPass {
public:
    std::function<void(CommandBuffer&)> body;
    void Execute(ScriptableRenderContext& context, const RenderingData&) override {
        CommandBuffer* cmd = CommandBufferPool::Get("scripted");
        body(*cmd);
        context.ExecuteCommandBuffer(*cmd);
        CommandBufferPool::Release(cmd);
    }
};

class OnePassFeature final : public ScriptableRendererFeature {
public:
    ScriptedPass pass;
    void Create() override {}
    void AddRenderPasses(ScriptableRenderer& renderer, const RenderingData&) override { renderer.EnqueuePass(pass); }
};

}  // namespace gl_test
