#pragma once
// DitchMergeMaskPass: merges each new image of the ditch camera into a persistent mask.
//
// Per camera frame:
//   set-up   the camera's target description without depth; a bilinear temporary
//            "_TemporaryBuffer" of it. The mask is made (same description as the camera's
//            target), given to the merge material as "_PrevTex" and published as the
//            global texture "DitchMask" when there is none yet - or when the camera's
//            target is no longer the texture the mask was made for (a new road build
//            makes a new target: its mask starts empty). A camera that stopped rendering
//            into a texture loses the mask.
//   execute  one pooled command buffer, two profiling sections:
//            "cameraBuffer, temporaryBuffer, material": camera image -> temporary through
//            the merge material (pass 0), which also reads the previous mask;
//            "temporaryBuffer, m_prevRenderTexture": temporary -> mask, plainly.
//            Without a mask there is nothing to merge into and nothing is recorded.
//   clean-up releases "_TemporaryBuffer"; a missing buffer throws
//            std::invalid_argument("cmd").
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/ScriptableRenderPass.h"

#include <memory>
#include <string>
#include <string_view>

namespace varno::engine {
class Material;
class RenderTexture;
}  // namespace varno::engine

namespace zaffle {

namespace engine = varno::engine;

struct DitchMergeMaskPassSettings {
    engine::RenderPassEvent renderPassEvent = engine::RenderPassEvent::AfterRenderingTransparents;
    // The merge material's shader: a blit shader reading "_MainTex" (the new image) and
    // "_PrevTex" (the mask so far).
    std::string MergeShader = "DitchMerge";
};

class DitchMergeMaskPass final : public engine::ScriptableRenderPass {
public:
    static constexpr std::string_view kMergeSampleName = "cameraBuffer, temporaryBuffer, material";
    static constexpr std::string_view kCopySampleName = "temporaryBuffer, m_prevRenderTexture";
    static int DitchMaskId();
    static int PrevTexId();

    explicit DitchMergeMaskPass(DitchMergeMaskPassSettings settings);

    void OnCameraSetup(engine::CommandBuffer& cmd, const engine::RenderingData& renderingData) override;
    void Execute(engine::ScriptableRenderContext& context, const engine::RenderingData& renderingData) override;
    void OnCameraCleanup(engine::CommandBuffer* cmd) override;

    DitchMergeMaskPassSettings passSettings;
    engine::RenderTargetIdentifier cameraBuffer;
    engine::RenderTargetIdentifier temporaryBuffer;
    const int temporaryBufferID;
    // Made once from the merge shader.
    std::shared_ptr<engine::Material> material;
    // The mask, or none.
    std::shared_ptr<engine::RenderTexture> m_prevRenderTexture;

private:
    std::weak_ptr<engine::RenderTexture> m_maskSource;  // the camera target the mask was made for
};

}  // namespace zaffle
