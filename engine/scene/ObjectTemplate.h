#pragma once
// ObjectTemplate: a named builder of an object tree, with the content values it is built
// from. The values can be read without instantiating (a panel's layer order, a platform's
// length); the builder creates the tree's root under the given parent and returns it.
// Instantiate it with Instantiate (engine/scene/Instantiate.h), which holds the tree's life
// cycle back until the whole tree exists and its components are injected.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace varno::engine {

class GameObject;
class Transform;

struct ObjectTemplate {
    using Builder = std::function<GameObject*(const ObjectTemplate&, Transform* parent)>;

    std::string name;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    Builder build;

    // A value by key, or `fallback` when it is missing or of another type.
    template <typename T>
    T ValueOr(std::string_view key, T fallback) const {
        if (!values.is_object()) return fallback;
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        try {
            return it->template get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }
};

}  // namespace varno::engine
