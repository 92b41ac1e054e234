#pragma once
// The world box of what an object tree draws: the union of the bounds of every renderer
// on the object and its descendants (inactive ones included, as their box is still where
// they would draw). An object without renderers gives a zero-size box at its position.
#include "engine/render/Bounds.h"

namespace varno::engine {

class GameObject;

Bounds GetRenderersBounds(const GameObject& root);

}  // namespace varno::engine
