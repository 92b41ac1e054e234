#include "game/render/DitchCamera.h"

#include "engine/debug/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererBounds.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace zaffle {

int DitchCamera::DitchMaskId() {
    static const int id = engine::Shader::PropertyToID(kDitchMaskProperty);
    return id;
}

int DitchCamera::DitchWorldSpaceId() {
    static const int id = engine::Shader::PropertyToID(kDitchWorldSpaceProperty);
    return id;
}

void DitchCamera::AddTargets(const std::vector<engine::GameObject*>& objects) {
    for (engine::GameObject* object : objects) {
        if (!object) continue;
        const bool listed = std::any_of(m_targetObjectsList.begin(), m_targetObjectsList.end(),
                                        [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == object; });
        if (!listed) m_targetObjectsList.emplace_back(object);
    }
    m_lastTargetBounds = engine::Bounds();
}

void DitchCamera::CalculateCameraParameters() {
    // 1. The union of the targets' boxes, from an inverted start box, kept as min/max so
    //    that no target leaves it inverted (Bounds itself would turn it the right way out).
    engine::Vector3 min(1000.0f), max(-1000.0f);
    for (const auto& target : m_targetObjectsList) {
        const engine::GameObject* object = target.Get();
        if (!object) continue;
        const engine::Bounds b = engine::GetRenderersBounds(*object);
        min = glm::min(min, b.min());
        max = glm::max(max, b.max());
    }
    engine::Bounds box;
    box.center = (min + max) * 0.5f;
    box.extents = (max - min) * 0.5f;

    // 2.
    if (box == m_lastTargetBounds) return;
    m_lastTargetBounds = box;

    engine::Camera* camera = m_camera.Get();
    if (!camera) {
        engine::Log::Error("DitchCamera '{}' has no camera", name());
        return;
    }

    // 3. Below the box, looking up at its centre with world forward as the image's up.
    const float nearClip = m_cameraClipPlane.x;
    camera->SetNearClipPlane(nearClip);
    camera->SetFarClipPlane(m_cameraClipPlane.y);
    engine::Transform& t = camera->transform();
    t.SetPosition(box.center + (box.extents.y + nearClip) * engine::Vector3(0.0f, -1.0f, 0.0f));
    t.LookAt(box.center, engine::Vector3(0.0f, 0.0f, 1.0f));

    // 4. The longer ground side gets the full resolution.
    const engine::Vector3 size = box.size();
    const float longer = std::max(size.x, size.z), shorter = std::min(size.x, size.z);
    if (!(longer > 0.0f)) return;
    const int longPixels = kTextureLongSide;
    const int shortPixels = static_cast<int>(std::ceil(static_cast<float>(kTextureLongSide) * shorter / longer));
    const int width = size.x >= size.z ? longPixels : shortPixels;
    const int height = size.x >= size.z ? shortPixels : longPixels;
    if (width <= 0 || height <= 0) return;

    // 5.
    auto texture = engine::RenderTexture::Create(width, height, kTextureDepthBits, engine::RenderTextureFormat::Default);
    texture->SetName("DitchCameraTarget");
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    camera->SetTargetTexture(texture);
    // A ditch camera waits switched off for its first texture rather than draw to the screen.
    camera->SetEnabled(true);

    // 6. The old mask belongs to the old rectangle.
    engine::Shader::SetGlobalTexture(DitchMaskId(), nullptr);

    // 7.
    engine::Shader::SetGlobalVector(DitchWorldSpaceId(), engine::Vector4(min.x, min.z, size.x, size.z));

    // 8. Scale the view so the box fills it along its longer side.
    camera->SetOrthographicSize(2.0f);
    const engine::Vector3 a = camera->WorldToViewportPoint(min);
    const engine::Vector3 b = camera->WorldToViewportPoint(max);
    const float m = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    if (m > 0.0f) camera->SetOrthographicSize(2.0f * m);
}

}  // namespace zaffle
