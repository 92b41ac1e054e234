#pragma once
// A configuration asset: authored data with a name, owned through a shared_ptr by whoever
// loaded it (the built-in resources, the asset store, a container that binds it).
//
// A class of configuration asset reads its authored values in ReadValues and is made by
// name through ConfigAssetFactory, so content files can create it:
//
//     class GameCoreConfig : public ConfigAsset {
//     public:
//         void ReadValues(const Json& values) override {
//             if (values.contains("m_levelsCount")) m_levelsCount = values["m_levelsCount"].get<int>();
//         }
//     private:
//         int m_levelsCount = 10;
//     };
//     ConfigAssetFactory::Global().Register<GameCoreConfig>("GameCoreConfig");
//
// Installer configuration assets derive from both this class and ScriptableObjectInstaller.
#include "engine/json/Json.h"

#include <string>

namespace varno::engine {

class ConfigAsset {
public:
    virtual ~ConfigAsset() = default;

    // The asset's name: its resource name or catalogue address unless set otherwise.
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Reads authored values. A missing member keeps its default, an unknown member
    // (including "$type") is ignored, a member of the wrong kind throws (the loader
    // reports it and drops the asset).
    virtual void ReadValues(const Json& values) { (void)values; }

protected:
    ConfigAsset() = default;
    ConfigAsset(const ConfigAsset&) = default;
    ConfigAsset& operator=(const ConfigAsset&) = default;

private:
    std::string m_name;
};

}  // namespace varno::engine
