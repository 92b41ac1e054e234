#pragma once
// ScriptableRenderer: a camera's renderer set-up - the renderer features that add render
// passes to every camera using it (Camera::SetScriptableRenderer; several cameras may share
// one). Each camera frame the RenderSystem asks every active feature to AddRenderPasses,
// which queue passes with EnqueuePass; the queue lives for that camera frame only.
//
// ScriptableRendererFeature: an asset-like object configured once; Create() makes its
// passes (called when the feature is added to a renderer, and again by Recreate()).
#include "engine/render/ScriptableRenderPass.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varno::engine {

class ScriptableRenderer;

class ScriptableRendererFeature {
public:
    virtual ~ScriptableRendererFeature() = default;

    virtual void Create() = 0;
    virtual void AddRenderPasses(ScriptableRenderer& renderer, const RenderingData& renderingData) = 0;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // An inactive feature adds no passes.
    bool isActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }

private:
    std::string m_name;
    bool m_active = true;
};

class ScriptableRenderer {
public:
    // Adds the feature (once) and calls its Create().
    void AddRendererFeature(std::shared_ptr<ScriptableRendererFeature> feature);
    bool RemoveRendererFeature(const ScriptableRendererFeature& feature);
    const std::vector<std::shared_ptr<ScriptableRendererFeature>>& rendererFeatures() const { return m_features; }

    // For features, from AddRenderPasses: queues the pass for the camera frame being set up.
    void EnqueuePass(ScriptableRenderPass& pass);

    // For the pipeline: empties the queue, lets every active feature add its passes and
    // orders them by event (ties in queue order). The queued passes, in that order.
    void SetupRenderPasses(const RenderingData& renderingData);
    std::span<ScriptableRenderPass* const> activeRenderPassQueue() const { return m_queue; }
    void ClearQueue() { m_queue.clear(); }

private:
    std::vector<std::shared_ptr<ScriptableRendererFeature>> m_features;
    // The features being asked for passes, held while a feature adds or removes features.
    std::vector<std::shared_ptr<ScriptableRendererFeature>> m_featuresAdding;
    std::vector<ScriptableRenderPass*> m_queue;
};

}  // namespace varno::engine
