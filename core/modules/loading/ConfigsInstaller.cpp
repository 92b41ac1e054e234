/*
 * Reads lists of configuration assets from JSON and binds them in a container. Reading turns each
 * resource name into a loaded asset and stops with a JsonError at the first one that is no string
 * or has no resource. Binding puts each asset under ConfigAsset and lets those that implement
 * IBindableConfig add their own bindings; null entries are skipped.
 */
#include "core/modules/loading/ConfigsInstaller.h"

#include "engine/assets/Resources.h"
#include "engine/json/JsonMembers.h"

#include <fmt/format.h>

namespace varno {

void ConfigsInstaller::InstallBindings(engine::DiContainer& container,
                                       const std::vector<std::shared_ptr<engine::ConfigAsset>>& configs) {
    for (const auto& config : configs) {
        if (!config) continue;
        container.Bind<engine::ConfigAsset>().FromInstance(config);
        if (auto* bindable = dynamic_cast<IBindableConfig*>(config.get())) bindable->BindSelf(container, config);
    }
}

void ConfigsInstaller::ReadValues(const engine::Json& values) { m_configs = ReadResourceList(values, "m_configs"); }

std::vector<std::shared_ptr<engine::ConfigAsset>> ReadResourceList(const engine::Json& values, std::string_view member) {
    std::vector<std::shared_ptr<engine::ConfigAsset>> assets;
    auto it = values.find(std::string(member));
    if (it == values.end() || it->is_null()) return assets;
    // Wrapping a lone value lets "A" and ["A"] share the loop below. A number or an object is
    // wrapped too and then fails the string check.
    engine::Json names = it->is_array() ? *it : engine::Json::array({*it});
    for (const auto& name : names) {
        if (!name.is_string()) throw engine::JsonError(fmt::format("Member '{}': expected resource names", member));
        auto asset = engine::Resources::Load(name.get<std::string>());
        if (!asset) throw engine::JsonError(fmt::format("Member '{}': no resource '{}'", member, name.get<std::string>()));
        assets.push_back(std::move(asset));
    }
    return assets;
}

}  // namespace varno
