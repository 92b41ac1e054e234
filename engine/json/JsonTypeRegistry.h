#pragma once
// The "$type" names of classes that are stored behind a base class, and how to make each
// one again when reading. C++ has no reflection, so every such class is registered
// explicitly (the module that defines it does so while it installs); static
// self-registration would be dropped by the linker from static libraries.
//
// A name is the full class name, a comma and a blank, then the defining module:
// "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Varno.Core.Modules".
// Names are compared on those two parts with blanks trimmed, so "A,B" and text with further
// comma-separated qualifiers ("A, B, Version=1.0.0.0") name the same class.
//
// Main thread only, like the data layer that uses it.
#include "engine/json/JsonSerializable.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace varno::engine {

class JsonTypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<IJsonSerializable>()>;

    // The registry the data layer uses by default.
    static JsonTypeRegistry& Global();

    // "FullName, Module".
    static std::string TypeName(std::string_view fullClassName, std::string_view module);
    // The comparable form of a "$type" text: class and module parts, trimmed, joined by ", ".
    static std::string NormalizeTypeName(std::string_view typeName);
    // The class part of a "$type" text, trimmed.
    static std::string_view ClassPart(std::string_view typeName);

    template <typename T>
    void Register(std::string_view typeName) {
        static_assert(std::is_base_of_v<IJsonSerializable, T>, "a registered class must be IJsonSerializable");
        static_assert(std::is_default_constructible_v<T>, "a registered class needs a default constructor");
        Register(typeName, typeid(T), [] { return std::make_unique<T>(); });
    }
    // Registering the same class under the same name again does nothing (a module may be
    // installed more than once); a name or a class already taken otherwise throws
    // std::logic_error, since reading would then make the wrong class.
    void Register(std::string_view typeName, std::type_index type, Factory factory);

    bool Contains(std::string_view typeName) const;
    bool Contains(std::type_index type) const;

    // The registered name of a class, or nullptr.
    const std::string* TryNameOf(std::type_index type) const;
    // Throws JsonError naming the class when it is not registered.
    const std::string& NameOf(std::type_index type) const;

    // Makes a default instance of the named class; throws JsonError for an unknown name.
    std::unique_ptr<IJsonSerializable> Create(std::string_view typeName) const;
    // nullptr when the class is not registered.
    std::unique_ptr<IJsonSerializable> TryCreate(std::type_index type) const;

    std::size_t Size() const { return m_byName.size(); }

private:
    struct Entry {
        std::string name;
        std::type_index type;
        Factory factory;
    };
    std::map<std::string, Entry, std::less<>> m_byName;
    std::unordered_map<std::type_index, std::string> m_nameByType;
};

// A readable name of a C++ type for messages.
std::string DescribeType(std::type_index type);

}  // namespace varno::engine
