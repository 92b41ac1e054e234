#pragma once
// LevelsResourcesCheck: walks every sublevel id of the level order and checks that the
// addressable level table has it with a valid key and that the asset system can answer its
// download size. Runs across frames (one download-size answer at a time), with the asset
// system's failure reports routed into its error list meanwhile, and logs the verdict:
//   "<color=#00ff00>levels_config is GOOD!</color>"
//   "ERROR: CheckLevelsResources: errorLevels=<color=#ffff00>[<errors joined with ", ">]</color>"
#include "engine/assets/AssetStore.h"
#include "engine/runtime/Disposable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace varno {
class GameCoreConfig;
}

namespace zaffle {

namespace engine = varno::engine;

class LevelsResourcesCheck : public std::enable_shared_from_this<LevelsResourcesCheck> {
public:
    // `onDone` runs once the verdict is logged.
    static std::shared_ptr<LevelsResourcesCheck> Start(varno::GameCoreConfig* config, engine::AssetStore& store,
                                                       std::function<void()> onDone = {});

    bool IsDone() const { return m_done; }
    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    struct Item {
        std::string sublevelId;
        std::string error;    // found before asking the asset system
        std::string key;      // asked for when there is no error
    };

    LevelsResourcesCheck(engine::AssetStore& store, std::function<void()> onDone)
        : m_store(store), m_onDone(std::move(onDone)) {}
    void Next();
    void Finish();

    engine::AssetStore& m_store;
    std::function<void()> m_onDone;
    std::vector<Item> m_items;
    std::size_t m_next = 0;
    std::string m_current;
    std::vector<std::string> m_errors;
    engine::AssetStore::ExceptionHandler m_previousHandler;
    engine::Subscription m_wait;
    bool m_done = false;
};

}  // namespace zaffle
