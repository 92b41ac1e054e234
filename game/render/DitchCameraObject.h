#pragma once
// The level's ditch camera object: an orthographic camera that draws the layers of
// `cullingMask` (what dips into the fillings: the candy) on a transparent black
// background, no shadows, before the level's main camera; its renderer carries the merge
// mask feature. The camera stays off until the first set-up gives it a texture, so it
// never draws to the screen.
#include <cstdint>

namespace varno::engine {
class Transform;
}

namespace zaffle {

class DitchCamera;
class DitchMergeMaskPassFeature;

inline constexpr float kDitchCameraDepth = -10.0f;

DitchCamera& CreateDitchCamera(varno::engine::Transform* parent, std::uint32_t cullingMask);

}  // namespace zaffle
