/*
 * Turns loosely written content values into usable engine objects for the gameplay templates. The
 * readers give back the caller's fallback when a value is missing or has the wrong form, and the
 * material and shape helpers put a plain substitute in place, so a content mistake does not stop
 * an object from being built.
 */
#include "game/stick/TemplateValues.h"

#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Engine.h"

#include <map>
#include <string>

namespace zaffle {

// For example, 2 gives (2, 2, 2) and [1, 0.5, 1] gives those three values, while [1, 2] gives the
// fallback.
engine::Vector3 ReadVector3(const engine::Json& values, std::string_view key, engine::Vector3 fallback) {
    if (!values.is_object()) return fallback;
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (it->is_number()) return engine::Vector3(it->get<float>());
    if (!it->is_array() || it->size() != 3) return fallback;
    // One component that is not a number rejects the whole vector, so file values are never mixed
    // with fallback ones.
    for (const auto& c : *it)
        if (!c.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

float ReadFloat(const engine::Json& values, std::string_view key, float fallback) {
    if (!values.is_object()) return fallback;
    auto it = values.find(key);
    // Integers count as numbers here, so 1 and 1.0 read alike; a quoted "1" gives the fallback.
    return it != values.end() && it->is_number() ? it->get<float>() : fallback;
}

engine::Ease ReadEase(const engine::Json& values, std::string_view key, engine::Ease fallback) {
    if (!values.is_object()) return fallback;
    auto it = values.find(key);
    if (it == values.end() || !it->is_string()) return fallback;
    // A name that is no known ease also ends in the fallback.
    return engine::TryParseEase(it->get<std::string>()).value_or(fallback);
}

std::shared_ptr<engine::Material> NamedMaterial(std::string_view name) {
    auto& library = engine::Engine::Current().Get<engine::MaterialLibrary>();
    if (auto found = library.TryGet(name)) return found;
    engine::Log::Warning("Material '{}' is not in the material library; a plain one stands in", name);
    auto stand = std::make_shared<engine::Material>(std::string(name));
    // Adding the substitute to the library lets the next request for this name find it, which
    // keeps the warning to one and makes all users share one material.
    library.Add(stand);
    return stand;
}

std::shared_ptr<const engine::AnimatorController> SharedAnimatorController(std::string_view relativePath) {
    // The exception is stopped here so that an unreadable file does not abort the building of the
    // object that asked for it.
    try {
        return engine::LoadAnimatorController(engine::ContentPath(std::string(relativePath)));
    } catch (const std::exception& e) {
        engine::Log::Error("Animator controller '{}' cannot be read: {}", relativePath, e.what());
        return nullptr;
    }
}

engine::GameObject* CreateShape(std::string_view primitive, std::string name, engine::Transform* parent,
                                const std::shared_ptr<engine::Material>& material) {
    // An unknown shape name becomes a cube.
    auto type = engine::TryParsePrimitiveType(primitive).value_or(engine::PrimitiveType::Cube);
    engine::GameObject* shape = engine::CreatePrimitive(type, std::move(name), parent);
    // A null material leaves the shape with the one CreatePrimitive gave it, as the candy threads
    // rely on.
    if (auto* renderer = shape->GetComponent<engine::MeshRenderer>(); renderer && material)
        renderer->SetSharedMaterial(material);
    return shape;
}

}  // namespace zaffle
