/*
 * Keeps a table from type name to maker function and builds configuration assets from it. Create
 * looks up the maker, calls it, names the new asset and then lets it read its values. Failures it
 * detects, and standard exceptions thrown while values are read, reach the caller as
 * ConfigAssetError.
 */
#include "engine/assets/ConfigAssetFactory.h"

#include <fmt/format.h>

namespace varno::engine {

ConfigAssetFactory& ConfigAssetFactory::Global() {
    // Built on the first call, so code that registers during static initialization still finds a
    // constructed registry.
    static ConfigAssetFactory factory;
    return factory;
}

void ConfigAssetFactory::Register(std::string_view typeName, Maker maker) {
    if (typeName.empty()) throw std::invalid_argument("A configuration asset type needs a name");
    if (!maker) throw std::invalid_argument(fmt::format("Configuration asset type '{}' needs a maker", typeName));
    m_makers.insert_or_assign(std::string(typeName), std::move(maker));
}

bool ConfigAssetFactory::Unregister(std::string_view typeName) {
    auto it = m_makers.find(typeName);
    if (it == m_makers.end()) return false;
    m_makers.erase(it);
    return true;
}

bool ConfigAssetFactory::Contains(std::string_view typeName) const { return m_makers.find(typeName) != m_makers.end(); }

std::vector<std::string> ConfigAssetFactory::TypeNames() const {
    std::vector<std::string> names;
    names.reserve(m_makers.size());
    // The map is ordered, so the names come out sorted, not in order of registration.
    for (const auto& [name, maker] : m_makers) names.push_back(name);
    return names;
}

std::shared_ptr<ConfigAsset> ConfigAssetFactory::Create(std::string_view typeName, std::string name,
                                                        const Json& values) const {
    auto it = m_makers.find(typeName);
    if (it == m_makers.end()) {
        throw ConfigAssetError(fmt::format("Unknown configuration asset type '{}'", typeName));
    }
    std::shared_ptr<ConfigAsset> asset = it->second();
    if (!asset) throw ConfigAssetError(fmt::format("Configuration asset type '{}' made no asset", typeName));
    // Named before reading, so ReadValues can already use Name() and the errors below can show it.
    asset->SetName(std::move(name));
    if (!values.is_null() && !values.is_object()) {
        throw ConfigAssetError(fmt::format("Values of configuration asset '{}' ({}) must be an object, not {}",
                                           asset->Name(), typeName, JsonKindName(values)));
    }
    try {
        // Null values skip ReadValues altogether, leaving the asset as its maker built it; an
        // empty object still calls it.
        if (values.is_object()) asset->ReadValues(values);
    } catch (const std::exception& e) {
        throw ConfigAssetError(
            fmt::format("Cannot read values of configuration asset '{}' ({}): {}", asset->Name(), typeName, e.what()));
    }
    return asset;
}

}  // namespace varno::engine
