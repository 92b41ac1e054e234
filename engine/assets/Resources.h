#pragma once
// Built-in resources: configuration assets found by name, such as "CoreLoaderConfigs",
// "LoaderConfigs" or "ConfigsInstaller".
//
// A resource comes from one of two places, looked up in this order:
//   - code: Resources::Register(name, asset) or Resources::Register(name, maker), the
//     maker run on the first load;
//   - content: the file resources/<name>.json under the content root, an object whose
//     "$type" names a ConfigAssetFactory type and whose other members are its values:
//         { "$type": "LoaderConfigs", "m_mainModuleConfig": "GameCoreModule" }
// A resource is made once and the same instance is returned to every later load.
//
//     std::shared_ptr<LoaderConfigs> configs = Resources::Load<LoaderConfigs>("LoaderConfigs");
//     if (!configs) ...  // none by that name, or not a LoaderConfigs
//
// Load answers nullptr for a missing name (optional resources are normal) and for a
// resource of another class; a content file that cannot be read is logged as an error.
// Main thread only.
#include "engine/assets/ConfigAsset.h"
#include "engine/assets/ConfigAssetFactory.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace varno::engine {

class Resources {
public:
    using Maker = std::function<std::shared_ptr<ConfigAsset>()>;

    static std::shared_ptr<ConfigAsset> Load(std::string_view name);
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view name) {
        std::shared_ptr<ConfigAsset> asset = Load(name);
        if (!asset) return nullptr;
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) ReportWrongType(name, *asset, typeid(T));
        return typed;
    }

    // Registers a resource made in code; it replaces an earlier one of that name. An asset
    // without a name takes the resource name.
    static void Register(std::string name, std::shared_ptr<ConfigAsset> asset);
    // Registers a resource made by `maker` on its first load.
    static void Register(std::string name, Maker maker);
    // Whether a resource of that name is registered in code or present in content.
    static bool Exists(std::string_view name);
    // Forgets a resource made or registered under this name (content is read again on the
    // next load). Returns whether there was one.
    static bool Unload(std::string_view name);
    // Forgets every resource and the content root override, as for a fresh start (tests).
    static void Reset();

    // Reads content resources from `root` instead of ContentDirectory() (tests, tools).
    static void SetContentRoot(std::optional<std::filesystem::path> root);
    // The file a content resource of this name is read from.
    static std::filesystem::path ContentFile(std::string_view name);

private:
    static void ReportWrongType(std::string_view name, const ConfigAsset& asset, const std::type_info& wanted);
};

}  // namespace varno::engine
