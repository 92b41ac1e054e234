/*
 * Loads the configuration asset and turns its list of installer names into templates. Load
 * registers the asset types before asking the resources for the asset, and ReadValues fills the
 * list from the content. Names are only stored here; each template looks its name up when it is
 * needed.
 */
#include "core/loading/CoreLoaderConfigs.h"

#include "core/loading/InstallerObjectTemplate.h"
#include "core/loading/LoadingAssetTypes.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/json/JsonMembers.h"

#include <fmt/format.h>

namespace varno {

std::shared_ptr<CoreLoaderConfigs> CoreLoaderConfigs::Load() {
    RegisterLoadingAssetTypes();
    auto configs = engine::Resources::Load<CoreLoaderConfigs>(ResourceName);
    if (!configs) engine::Log::Error("Resource '{}' not found", ResourceName);
    return configs;
}

void CoreLoaderConfigs::ReadValues(const engine::Json& values) {
    engine::Json entries = engine::Json::array();
    // A missing member leaves the present list as it is, while an empty array replaces it with an
    // empty one.
    if (!engine::ReadMember(values, "m_prefabInstallers", entries)) return;
    if (!entries.is_array()) throw engine::JsonError("Member 'm_prefabInstallers': expected an array");

    // Collected apart and moved in at the end, so an entry that throws leaves the previous list
    // whole.
    std::vector<std::shared_ptr<engine::IInstallerTemplate>> installers;
    for (const auto& entry : entries) {
        if (entry.is_string()) {
            installers.push_back(std::make_shared<InstallerObjectTemplate>(entry.get<std::string>()));
            continue;
        }
        std::string name;
        std::optional<int> order;
        if (!entry.is_object() || !engine::ReadMember(entry, "name", name))
            throw engine::JsonError(fmt::format("Member 'm_prefabInstallers': entry {} names no template", entry.dump()));
        int value = 0;
        // The optional is set only when the entry has an order, because 0 and none differ: for a
        // template whose own "m_order" is 5, an entry with order 0 gives 0, and one without gives
        // 5.
        if (engine::ReadMember(entry, "order", value)) order = value;
        installers.push_back(std::make_shared<InstallerObjectTemplate>(std::move(name), order));
    }
    m_prefabInstallers = std::move(installers);
}

void CoreLoaderConfigs::InstallBindings() { Container().Bind<CoreLoaderConfigs>().FromInstance(*this); }

}  // namespace varno
