#pragma once
// Optional display settings of an item shown as a 3D model (a shop cell, a reward preview).
#include "engine/math/Math.h"

namespace varno {

class IItemView {
public:
    virtual ~IItemView() = default;
    virtual float MultipleScale() const = 0;
    virtual bool NeedOverrideRotation() const = 0;
    virtual engine::Vector3 OverrideRotation() const = 0;
};

}  // namespace varno
