#pragma once
// Settings of the render pipeline that hold for every camera: how far from the camera
// shadows are drawn (camera states change it as the view changes) and the ambient light.
#include "engine/math/Math.h"

namespace varno::engine {

struct RenderSettings {
    float shadowDistance = 50.0f;
    Color ambientColor{0.21f, 0.23f, 0.26f, 1.0f};
};

}  // namespace varno::engine
