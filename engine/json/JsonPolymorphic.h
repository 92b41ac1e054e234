#pragma once
// Values stored behind a base class. Writing puts "$type" first when the object's run-time
// class is not the declared one; reading makes the class that "$type" names (or the
// declared class when there is none) and fills it. An unknown "$type", a class that is not
// a kind of the declared one and members of the wrong kind throw JsonError.
#include "engine/json/JsonTypeRegistry.h"

#include <fmt/format.h>

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace varno::engine {

namespace json_detail {

// `value`'s members, led by "$type" when `withType` is set.
Json WriteObject(const IJsonSerializable& value, bool withType, const JsonTypeRegistry& registry);

// The object a stored value asks for: the "$type" class, else the declared class if the
// registry can make it, else nullptr (the caller may still make the declared class).
std::unique_ptr<IJsonSerializable> CreateNamed(const Json& json, std::type_index declared,
                                               const JsonTypeRegistry& registry);
// Throws JsonError: a value without "$type" whose declared class cannot be made.
[[noreturn]] void ThrowMissingType(std::type_index declared);
[[noreturn]] void ThrowNotAKindOf(const Json& json, std::type_index declared);
// Runs `object.FromJson(json)`, turning the JSON library's errors into JsonError.
void Fill(IJsonSerializable& object, const Json& json);

template <typename T>
using Pointee = std::remove_cvref_t<decltype(*std::declval<const T&>())>;

}  // namespace json_detail

// Writes `value`; "$type" leads when its run-time class is not `Base` itself.
template <typename Base>
Json WritePolymorphic(const Base& value, const JsonTypeRegistry& registry = JsonTypeRegistry::Global()) {
    static_assert(std::is_base_of_v<IJsonSerializable, Base>);
    return json_detail::WriteObject(value, typeid(value) != typeid(Base), registry);
}

// Writes `value`; "$type" leads when its run-time class is not the one named by
// `declaredTypeName` (compared on the class part, so the module may be left out).
template <typename Base>
Json WritePolymorphic(const Base& value, std::string_view declaredTypeName,
                      const JsonTypeRegistry& registry = JsonTypeRegistry::Global()) {
    static_assert(std::is_base_of_v<IJsonSerializable, Base>);
    const std::string* actual = registry.TryNameOf(typeid(value));
    bool withType = !actual || JsonTypeRegistry::ClassPart(*actual) != JsonTypeRegistry::ClassPart(declaredTypeName);
    return json_detail::WriteObject(value, withType, registry);
}

// Reads a value declared as `Base`.
template <typename Base>
std::unique_ptr<Base> ReadPolymorphic(const Json& json, const JsonTypeRegistry& registry = JsonTypeRegistry::Global()) {
    static_assert(std::is_base_of_v<IJsonSerializable, Base>);
    std::unique_ptr<IJsonSerializable> made = json_detail::CreateNamed(json, typeid(Base), registry);
    std::unique_ptr<Base> result;
    if (made) {
        auto* typed = dynamic_cast<Base*>(made.get());
        if (!typed) json_detail::ThrowNotAKindOf(json, typeid(Base));
        made.release();
        result.reset(typed);
    } else if constexpr (!std::is_abstract_v<Base> && std::is_default_constructible_v<Base>) {
        result = std::make_unique<Base>();
    } else {
        json_detail::ThrowMissingType(typeid(Base));
    }
    json_detail::Fill(*result, json);
    return result;
}

// Writes a range of (smart) pointers declared as pointers to their pointee type; a null
// pointer is written as null, which arrays keep.
template <typename Range>
Json WritePolymorphicList(const Range& items, const JsonTypeRegistry& registry = JsonTypeRegistry::Global()) {
    using Base = json_detail::Pointee<typename Range::value_type>;
    Json list = Json::array();
    for (const auto& item : items) list.push_back(item ? WritePolymorphic<Base>(*item, registry) : Json());
    return list;
}

template <typename Range>
Json WritePolymorphicList(const Range& items, std::string_view declaredTypeName,
                          const JsonTypeRegistry& registry = JsonTypeRegistry::Global()) {
    using Base = json_detail::Pointee<typename Range::value_type>;
    Json list = Json::array();
    for (const auto& item : items)
        list.push_back(item ? WritePolymorphic<Base>(*item, declaredTypeName, registry) : Json());
    return list;
}

// Reads an array of values declared as `Base`; null elements read as nullptr. An error
// names the element's index.
template <typename Base>
std::vector<std::unique_ptr<Base>> ReadPolymorphicList(const Json& json,
                                                      const JsonTypeRegistry& registry = JsonTypeRegistry::Global()) {
    if (!json.is_array()) throw JsonError(fmt::format("Expected an array, got {}", JsonKindName(json)));
    std::vector<std::unique_ptr<Base>> result;
    result.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i].is_null()) {
            result.push_back(nullptr);
            continue;
        }
        try {
            result.push_back(ReadPolymorphic<Base>(json[i], registry));
        } catch (const JsonError& e) {
            throw JsonError(fmt::format("Element {}: {}", i, e.what()));
        }
    }
    return result;
}

}  // namespace varno::engine
