#pragma once
// The UI camera: a camera tagged "UiCamera" that draws only the UI layer over whatever is
// below it. It starts as a base camera that clears depth only, so the UI shows on its own
// (start-up, menus without a level); a level's AddUICameraToStack makes it an overlay on
// the level's main camera while the level lives. Canvases that should be drawn by it use
// RenderMode::ScreenSpaceCamera with it as their worldCamera.
#include <string_view>

namespace varno::engine {
class Camera;
class Transform;
}  // namespace varno::engine

namespace zaffle {

inline constexpr int kUiLayer = 5;
inline constexpr float kUiCameraDepth = 100.0f;

// Makes the object "UiCamera" under `parent` (a root object without one) and returns its camera.
varno::engine::Camera& CreateUiCamera(varno::engine::Transform* parent = nullptr);

}  // namespace zaffle
