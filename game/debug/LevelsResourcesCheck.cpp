/*
 * Checks every sublevel of the level order against the addressable table, then asks the asset
 * store for the download size of those with a usable key. Start builds the whole work list and
 * redirects the store's failure reports. Next then takes entries in order, pausing at each store
 * request until the frame after its answer. Finish puts the previous handler back, logs the
 * verdict and calls the completion callback.
 */
#include "game/debug/LevelsResourcesCheck.h"

#include "engine/debug/Log.h"
#include "engine/reactive/Observable.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/LevelsConfigAddressable.h"
#include "gamecore/main/GameCoreConfig.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace zaffle {

// The caller must keep the returned pointer until the check is done: the callbacks hold it weakly,
// so dropping it ends the walk without a verdict. A missing configuration still calls `onDone`,
// but returns null. `onDone` can also run before Start returns, when no entry needs the store.
std::shared_ptr<LevelsResourcesCheck> LevelsResourcesCheck::Start(varno::GameCoreConfig* config,
                                                                  engine::AssetStore& store,
                                                                  std::function<void()> onDone) {
    if (!config) {
        engine::Log::Error("ERROR: CustomDebugGame -> GameCoreConfig is NULL!");
        if (onDone) onDone();
        return nullptr;
    }
    const auto& levels = config->GetLevelsConfig();
    if (!levels) {
        engine::Log::Error("ERROR: CustomDebugGame -> LevelsConfig is NULL!");
        if (onDone) onDone();
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<LevelsResourcesCheck> check(new LevelsResourcesCheck(store, std::move(onDone)));
    // Without a table the walk still goes on, and each sublevel is recorded as not contained.
    const varno::LevelsConfigAddressable* table = config->GetLevelsConfigAddressable().get();
    {
        for (const auto& level : levels->Levels) {
            for (const auto& id : level.SubLevels) {
                // Ends up with either an error or a key; Next relies on an empty error meaning
                // that the key can be requested.
                Item item{id, {}, {}};
                if (!table) {
                    item.error = id + "[ec:levels does not contain this sublevel!]";
                } else {
                    try {
                        engine::AssetReference reference = table->GetLevel(id);
                        if (!reference.RuntimeKeyIsValid()) item.error = id + "[ec:RuntimeKey Is not Valid]";
                        else item.key = reference.RuntimeKey();
                    } catch (const std::out_of_range&) {
                        // Either no descriptor names the id, or it has no asset: tell them apart.
                        bool named = false;
                        for (const auto& info : table->LevelInfos) named = named || info.Name == id;
                        item.error = id + (named ? "[ec:RuntimeKey Is not Valid]" : "[ec:levels does not contain this sublevel!]");
                    }
                }
                check->m_items.push_back(std::move(item));
            }
        }
    }
    std::weak_ptr<LevelsResourcesCheck> weak = check;
    // The store's message doesn't say here which sublevel it concerns, so it is filed under
    // `m_current`. That works because one request is in progress at a time.
    check->m_previousHandler = store.SetExceptionHandler([weak](const std::string&, const std::string& message) {
        if (auto self = weak.lock())
            self->m_errors.push_back("<color=#ff00ff>" + self->m_current + "</color>[ec:" + message + "]");
    });
    check->Next();
    return check;
}

// Entries that already failed are consumed in the loop without waiting. The first one with a key
// starts a request and returns, and the callback re-enters here with `m_next` already past it.
void LevelsResourcesCheck::Next() {
    while (m_next < m_items.size()) {
        Item& item = m_items[m_next++];
        m_current = item.sublevelId;
        if (!item.error.empty()) {
            m_errors.push_back(item.error);
            continue;
        }
        auto handle = m_store.GetDownloadSizeAsync(item.key);
        // The store reports a failure right after finishing the operation: move on in the next
        // frame, so the report is filed under this id.
        std::weak_ptr<LevelsResourcesCheck> weak = weak_from_this();
        handle.WhenDone([weak](const engine::AsyncOperationHandle<std::int64_t>&) {
            // The subscription is kept in a member so that the wait outlives this callback.
            if (auto self = weak.lock())
                self->m_wait = engine::Observable::NextFrame([weak] {
                    if (auto again = weak.lock()) again->Next();
                });
        });
        return;
    }
    Finish();
}

// The handler goes back before the callback runs, so whatever `onDone` starts reports its failures
// to the earlier handler again.
void LevelsResourcesCheck::Finish() {
    m_store.SetExceptionHandler(std::move(m_previousHandler));
    m_done = true;
    if (m_errors.empty()) {
        engine::Log::Info("<color=#00ff00>levels_config is GOOD!</color>");
    } else {
        engine::Log::Error("ERROR: CheckLevelsResources: errorLevels=<color=#ffff00>[{}]</color>",
                           fmt::join(m_errors, ", "));
    }
    if (m_onDone) m_onDone();
}

}  // namespace zaffle
