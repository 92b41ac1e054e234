#include "engine/render/ScriptableRenderer.h"

#include "engine/math/StableSort.h"

#include <algorithm>

namespace varno::engine {

void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    // The copies' buffers are kept and written over, as the pool's are.
    if (m_pendingCount == m_pending.size()) m_pending.emplace_back();
    CommandBuffer& copy = m_pending[m_pendingCount++];
    copy.SetName(buffer.name());
    copy.Append(buffer);
}

void ScriptableRenderContext::Submit() {
    // Buffers given while submitting are carried out in the same call.
    for (std::size_t i = 0; i < m_pendingCount; ++i)
        if (m_executor) m_executor(m_pending[i]);
    Clear();
}

void ScriptableRenderContext::Clear() {
    for (std::size_t i = 0; i < m_pendingCount; ++i) m_pending[i].Clear();
    m_pendingCount = 0;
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
    m_featuresAdding.assign(m_features.begin(), m_features.end());
    for (const auto& feature : m_featuresAdding)
        if (feature->isActive()) feature->AddRenderPasses(*this, renderingData);
    m_featuresAdding.clear();
    StableSortInPlace(m_queue.begin(), m_queue.end(), [](const ScriptableRenderPass* a, const ScriptableRenderPass* b) {
        return static_cast<int>(a->renderPassEvent) < static_cast<int>(b->renderPassEvent);
    });
}

}  // namespace varno::engine
