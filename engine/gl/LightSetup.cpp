/*
 * Sorts lights into one main directional light and a fixed set of slots for the other types,
 * filled in list order. Of equally bright directional lights the first wins; lights that find the
 * slots full are left out.
 */
#include "engine/gl/LightSetup.h"

#include "engine/gl/ColorSpace.h"
#include "engine/render/Light.h"

#include <cmath>

namespace varno::engine::gl {

LightSetup LightSetup::From(std::span<Light* const> lights) {
    LightSetup setup;
    for (const Light* l : lights) {
        if (l->type() == LightType::Directional) {
            if (!setup.main || l->intensity() > setup.main->intensity()) setup.main = l;
        } else if (setup.points < kMaxPointLights) {
            const int i = setup.points++;
            setup.posRange[i] = Vector4(l->transform().position(), l->range());
            setup.pointColor[i] = Vector4(ToLinear(l->color()) * l->intensity(), 1.0f);
            // No cosine is below -1, so -2 can't be mistaken for a cone; a 60 degree spot stores
            // cos 30, about 0.87.
            const float cosHalf = l->type() == LightType::Spot ? std::cos(glm::radians(l->spotAngle() * 0.5f)) : -2.0f;
            setup.spotDirCos[i] = Vector4(l->direction(), cosHalf);
        }
    }
    if (setup.main) {
        setup.direction = setup.main->direction();
        setup.color = ToLinear(setup.main->color()) * setup.main->intensity();
    }
    return setup;
}

}  // namespace varno::engine::gl
