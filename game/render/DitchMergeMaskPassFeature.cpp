/*
 * Keeps one merge pass between frames, so the mask it accumulates outlasts the renderer's queueing
 * for each camera.
 */
#include "game/render/DitchMergeMaskPassFeature.h"

namespace zaffle {

void DitchMergeMaskPassFeature::Create() { m_pass = std::make_unique<DitchMergeMaskPass>(passSettings); }

void DitchMergeMaskPassFeature::AddRenderPasses(engine::ScriptableRenderer& renderer, const engine::RenderingData&) {
    if (m_pass) renderer.EnqueuePass(*m_pass);
}

}  // namespace zaffle
