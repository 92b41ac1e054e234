#pragma once
// The start-up load of the player's data: one load command per data model bound in the
// application container, in binding order, added to a sequence (so a failed load ends
// that sequence, as start-up expects; the storage keeps unread records safe).
#include "core/commands/MacroCommand.h"
#include "engine/di/DiContainer.h"

namespace varno {

// Adds a load command for every data model resolvable from `container`; returns how many.
int AddDataModelLoads(MacroCommand& sequence, engine::DiContainer& container);

}  // namespace varno
