#include "engine/render/ScriptableRenderer.h"

#include <algorithm>

namespace varno::engine {

void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    CommandBuffer copy(buffer.name());
    copy.Append(buffer);
    m_pending.push_back(std::move(copy));
}

void ScriptableRenderContext::Submit() {
    // Buffers given while submitting are carried out in the same call.
    for (std::size_t i = 0; i < m_pending.size(); ++i)
        if (m_executor) m_executor(m_pending[i]);
    m_pending.clear();
}

void ScriptableRenderer::AddRendererFeature(std::shared_ptr<ScriptableRendererFeature> feature) {
    if (!feature || std::find(m_features.begin(), m_features.end(), feature) != m_features.end()) return;
    feature->Create();
    m_features.push_back(std::move(feature));
}

bool ScriptableRenderer::RemoveRendererFeature(const ScriptableRendererFeature& feature) {
    return std::erase_if(m_features, [&](const auto& f) { return f.get() == &feature; }) > 0;
}

void ScriptableRenderer::EnqueuePass(ScriptableRenderPass& pass) { m_queue.push_back(&pass); }

void ScriptableRenderer::SetupRenderPasses(const RenderingData& renderingData) {
    m_queue.clear();
    // A feature that adds or removes features while adding passes must not upset the loop.
    const auto features = m_features;
    for (const auto& feature : features)
        if (feature->isActive()) feature->AddRenderPasses(*this, renderingData);
    std::stable_sort(m_queue.begin(), m_queue.end(), [](const ScriptableRenderPass* a, const ScriptableRenderPass* b) {
        return static_cast<int>(a->renderPassEvent) < static_cast<int>(b->renderPassEvent);
    });
}

}  // namespace varno::engine
