#pragma once
// Loading a reward item's model through the asset provider, as both resource look-ups do.
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/scene/ObjectTemplate.h"

#include <optional>
#include <string>
#include <string_view>

namespace varno {

class AssetsProvider;

// Starts loading the object template at `path` by name. An empty handle for no path, and
// without a provider (logged as an error of `owner`). The caller releases the load.
engine::AsyncOperationHandle<engine::ObjectTemplate> LoadRewardModel(AssetsProvider* provider,
                                                                     const std::optional<std::string>& path,
                                                                     std::string_view owner);

}  // namespace varno
