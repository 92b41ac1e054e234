#pragma once
// Small readers shared by the gameplay templates: vectors and eases from a template's JSON
// values, named materials from the engine's material library, and animator controllers
// read once per file and shared by every object that plays them.
#include "engine/anim/AnimatorController.h"
#include "engine/json/Json.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/tween/Ease.h"

#include <memory>
#include <string_view>

namespace varno::engine {
class GameObject;
class Transform;
}  // namespace varno::engine

namespace zaffle {

namespace engine = varno::engine;

// [x, y, z] (a single number gives all three); `fallback` when missing or malformed.
engine::Vector3 ReadVector3(const engine::Json& values, std::string_view key, engine::Vector3 fallback);
float ReadFloat(const engine::Json& values, std::string_view key, float fallback);
engine::Ease ReadEase(const engine::Json& values, std::string_view key, engine::Ease fallback);
// The material of that name in the current engine's library; a name the library does not
// know gets a plain material of that name (logged once), so content mistakes stay visible
// without stopping a level.
std::shared_ptr<engine::Material> NamedMaterial(std::string_view name);
// A controller file under the content root, parsed on first use; nullptr (logged) when it
// cannot be read.
std::shared_ptr<const engine::AnimatorController> SharedAnimatorController(std::string_view relativePath);
// A primitive shape with its renderer's material, as a child of `parent`.
engine::GameObject* CreateShape(std::string_view primitive, std::string name, engine::Transform* parent,
                                const std::shared_ptr<engine::Material>& material);

}  // namespace zaffle
