/*
 * Assembles the ditch camera in code: a game object with a configured camera, a renderer of its
 * own carrying the merge feature, and the DitchCamera component that later fits the view.
 */
#include "game/render/DitchCameraObject.h"

#include "engine/render/Camera.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/render/DitchCamera.h"
#include "game/render/DitchMergeMaskPassFeature.h"

#include <memory>

namespace zaffle {

DitchCamera& CreateDitchCamera(varno::engine::Transform* parent, std::uint32_t cullingMask) {
    namespace engine = varno::engine;
    auto* object = engine::GameObject::Create("DitchCamera", parent);
    auto& camera = object->AddComponent<engine::Camera>();
    // Switched off before anything else is set; DitchCamera::CalculateCameraParameters() turns it
    // on once a target texture is assigned.
    camera.SetEnabled(false);
    camera.SetOrthographic(true);
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
    camera.SetCullingMask(cullingMask);
    camera.SetDepth(kDitchCameraDepth);
    camera.SetRenderShadows(false);
    auto renderer = std::make_shared<engine::ScriptableRenderer>();
    auto feature = std::make_shared<DitchMergeMaskPassFeature>();
    feature->SetName("DitchMergeMaskPassFeature");
    renderer->AddRendererFeature(feature);
    camera.SetScriptableRenderer(std::move(renderer));

    auto& ditch = object->AddComponent<DitchCamera>();
    // Without this link CalculateCameraParameters() logs an error and returns before creating a
    // texture.
    ditch.m_camera = &camera;
    return ditch;
}

}  // namespace zaffle
