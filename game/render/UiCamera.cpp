/*
 * Builds the UI camera object in code, ready to draw before any level exists.
 */
#include "game/render/UiCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/render/AddUICameraToStack.h"

#include <string>

namespace zaffle {

varno::engine::Camera& CreateUiCamera(varno::engine::Transform* parent) {
    namespace engine = varno::engine;
    auto* object = engine::GameObject::Create("UiCamera", parent);
    // AddUICameraToStack finds the camera by this tag alone, so both sides share the constant.
    object->SetTag(std::string(kUiCameraTag));
    object->SetLayer(kUiLayer);
    auto& camera = object->AddComponent<engine::Camera>();
    camera.SetClearFlags(engine::CameraClearFlags::Depth);
    // The mask has one bit per layer: 1u << 5 gives 32, which selects layer 5 only.
    camera.SetCullingMask(1u << kUiLayer);
    camera.SetDepth(kUiCameraDepth);
    camera.SetOrthographic(true);
    return camera;
}

}  // namespace zaffle
