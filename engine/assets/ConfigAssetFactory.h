#pragma once
// Makes configuration assets by type name, so content can name the class of an asset
// ("$type" of a resource file, "factory" of a catalogue entry). C++ has no reflection:
// each module registers its asset classes explicitly while it starts (static
// self-registration would be dropped by the linker from static libraries).
//
// Main thread only.
#include "engine/assets/ConfigAsset.h"
#include "engine/json/Json.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace varno::engine {

// An asset that content asks for but that cannot be made: unknown type name, values of
// the wrong kind, a file that does not parse.
class ConfigAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConfigAssetFactory {
public:
    using Maker = std::function<std::shared_ptr<ConfigAsset>()>;

    // The registry content loading uses.
    static ConfigAssetFactory& Global();

    template <typename T>
    void Register(std::string_view typeName) {
        static_assert(std::is_base_of_v<ConfigAsset, T>, "a configuration asset derives from ConfigAsset");
        static_assert(std::is_default_constructible_v<T>, "a configuration asset needs a default constructor");
        Register(typeName, [] { return std::static_pointer_cast<ConfigAsset>(std::make_shared<T>()); });
    }
    // Registering a name again replaces its maker (a module installed twice, a test).
    void Register(std::string_view typeName, Maker maker);
    bool Unregister(std::string_view typeName);
    bool Contains(std::string_view typeName) const;
    std::vector<std::string> TypeNames() const;

    // Makes an asset of the named type, names it and reads `values` into it.
    // Throws ConfigAssetError for an unknown type or values it cannot read.
    std::shared_ptr<ConfigAsset> Create(std::string_view typeName, std::string name, const Json& values) const;

private:
    std::map<std::string, Maker, std::less<>> m_makers;
};

}  // namespace varno::engine
