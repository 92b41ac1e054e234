/*
 * Accumulates successive camera images in a mask texture that lives as long as the camera keeps
 * the same target. OnCameraSetup() picks the buffers and creates or drops the mask, Execute()
 * records the merge and the copy back, and OnCameraCleanup() releases the temporary. The mask
 * pointer is the shared state: while it is empty, Execute() does nothing.
 */
#include "game/render/DitchMergeMaskPass.h"

#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "game/render/DitchCamera.h"

#include <stdexcept>

namespace zaffle {

int DitchMergeMaskPass::DitchMaskId() { return DitchCamera::DitchMaskId(); }

int DitchMergeMaskPass::PrevTexId() {
    static const int id = engine::Shader::PropertyToID("_PrevTex");
    return id;
}

DitchMergeMaskPass::DitchMergeMaskPass(DitchMergeMaskPassSettings settings)
    : passSettings(std::move(settings)), temporaryBufferID(engine::Shader::PropertyToID("_TemporaryBuffer")) {
    renderPassEvent = passSettings.renderPassEvent;
    material = std::make_shared<engine::Material>("DitchMergeMask");
    material->SetShader(passSettings.MergeShader);
}

void DitchMergeMaskPass::OnCameraSetup(engine::CommandBuffer& cmd, const engine::RenderingData& renderingData) {
    const engine::CameraData& camera = renderingData.cameraData;
    engine::RenderTextureDescriptor descriptor = camera.cameraTargetDescriptor;
    descriptor.depthBufferBits = 0;
    cameraBuffer = camera.targetTexture ? engine::RenderTargetIdentifier(camera.targetTexture)
                                        : engine::RenderTargetIdentifier(engine::BuiltinRenderTextureType::CameraTarget);
    // Requested ahead of the early returns below, because OnCameraCleanup() releases it
    // unconditionally.
    cmd.GetTemporaryRT(temporaryBufferID, descriptor, engine::FilterMode::Bilinear);
    temporaryBuffer = engine::RenderTargetIdentifier(temporaryBufferID);

    if (!camera.targetTexture) {
        if (m_prevRenderTexture) {
            m_prevRenderTexture.reset();
            m_maskSource.reset();
        }
        return;
    }
    // With target A on two frames running, the second keeps the mask; when target B replaces A,
    // the comparison fails and an empty mask is made. An expired weak reference locks to null,
    // which cannot equal the existing target here, so a new texture is not mistaken for a
    // destroyed one.
    if (m_prevRenderTexture && m_maskSource.lock() == camera.targetTexture) return;
    m_prevRenderTexture = engine::RenderTexture::Create(camera.targetTexture->descriptor());
    m_prevRenderTexture->SetName("DitchMask");
    m_prevRenderTexture->SetWrapMode(engine::TextureWrapMode::Clamp);
    // Transparent black: nothing has dipped yet (a GPU texture starts undefined).
    m_prevRenderTexture->Fill({});
    m_maskSource = camera.targetTexture;
    material->SetTexture(engine::Shader::PropertyName(PrevTexId()), m_prevRenderTexture);
    // DitchCamera clears this global whenever it assigns a new target, so the new mask has to be
    // published here.
    engine::Shader::SetGlobalTexture(DitchMaskId(), m_prevRenderTexture);
}

void DitchMergeMaskPass::Execute(engine::ScriptableRenderContext& context, const engine::RenderingData&) {
    if (!m_prevRenderTexture) return;
    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get("DitchMergeMaskPass");
    cmd->BeginSample(kMergeSampleName);
    // The merge material samples the mask as its previous texture, so the result goes to the
    // temporary first; the second blit then writes it to the mask without reading and writing one
    // texture at once.
    cmd->Blit(cameraBuffer, temporaryBuffer, material, 0);
    cmd->EndSample(kMergeSampleName);
    cmd->BeginSample(kCopySampleName);
    cmd->Blit(temporaryBuffer, engine::RenderTargetIdentifier(m_prevRenderTexture));
    cmd->EndSample(kCopySampleName);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

void DitchMergeMaskPass::OnCameraCleanup(engine::CommandBuffer* cmd) {
    if (!cmd) throw std::invalid_argument("cmd");
    cmd->ReleaseTemporaryRT(temporaryBufferID);
}

}  // namespace zaffle
