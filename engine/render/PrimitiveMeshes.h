#pragma once
// The built-in shapes, sized as artists expect them: a 1-unit cube, a sphere of diameter 1,
// a capsule and a cylinder 2 high and 1 across (both along Y), a 10 × 10 plane facing up and
// a 1 × 1 quad facing -Z (towards a camera that looks along +Z). All are centred on the
// origin, with normals and UVs in channel 0.
#include "engine/render/Mesh.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varno::engine {

class GameObject;
class Transform;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// "Sphere", "Capsule", ... (content names them so).
std::string_view ToString(PrimitiveType type);
std::optional<PrimitiveType> TryParsePrimitiveType(std::string_view text);

// The shared mesh of a shape, made on first use. Changing it changes every filter that
// shows the shape; take a copy to edit one.
std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type);

// An object that shows the shape: a MeshFilter with it and a MeshRenderer with the default
// material. Named after the shape unless a name is given.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = "", Transform* parent = nullptr);

}  // namespace varno::engine
