#pragma once
// What a scene is made of, behind the Scene handle. Internal to engine/scene.
#include "engine/scene/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace varno::engine {
class AsyncOperation;
}

namespace varno::engine::detail {

struct SceneData : std::enable_shared_from_this<SceneData> {
    enum class State { Loading, Loaded, Unloaded };

    int handle = 0;
    std::string name;
    int buildIndex = -1;
    State state = State::Loading;
    bool survivesUnloads = false;  // the "DontDestroyOnLoad" set
    std::vector<std::unique_ptr<GameObject>> roots;
    std::shared_ptr<AsyncOperation> unloadOperation;  // set while an unload is pending
};

}  // namespace varno::engine::detail
