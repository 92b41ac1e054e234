#pragma once
// ExtendedBehaviour: the base of components that editor extensions recognise; it adds
// nothing at run time.
#include "engine/scene/Behaviour.h"

namespace varno::techart {

class ExtendedBehaviour : public varno::engine::Behaviour {};

}  // namespace varno::techart
