#pragma once
// TransformPool: the pool of flying items - copies of a prototype (a coin image), made under
// the prototype's parent when more are needed. Renting shows an item, returning hides it
// for the next flight.
#include "core/utils/ComponentPool.h"
#include "engine/scene/Transform.h"

namespace varno {

class TransformPool : public ComponentPool<engine::Transform> {
public:
    explicit TransformPool(engine::Transform& prototype) : ComponentPool<engine::Transform>(prototype) {}
};

}  // namespace varno
