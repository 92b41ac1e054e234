#pragma once
// DitchMergeMaskPassFeature: the renderer feature on the ditch camera's renderer. Create()
// makes its DitchMergeMaskPass from passSettings; AddRenderPasses queues that pass for
// every camera using the renderer.
#include "engine/render/ScriptableRenderer.h"
#include "game/render/DitchMergeMaskPass.h"

#include <memory>

namespace zaffle {

class DitchMergeMaskPassFeature final : public engine::ScriptableRendererFeature {
public:
    using PassSettings = DitchMergeMaskPassSettings;

    PassSettings passSettings;

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer, const engine::RenderingData& renderingData) override;

    // None before Create().
    DitchMergeMaskPass* pass() const { return m_pass.get(); }

private:
    std::unique_ptr<DitchMergeMaskPass> m_pass;
};

}  // namespace zaffle
