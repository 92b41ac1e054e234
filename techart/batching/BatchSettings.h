#pragma once
// What a batch carries besides positions, normals and triangles: the pieces' UV channels 0
// and 1, their vertex colours, and each piece's pivot (its position in the combined
// object's space) in a UV channel of its own, for shaders that sway or grow props about
// their own base.
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace varno::engine {
class MeshFilter;
}

namespace varno::techart {

namespace engine = varno::engine;

struct PivotsSettings {
    bool Write = false;
    int UVIndex = 2;
};

struct BatchSettings {
    bool Colors = false;
    bool UV0 = true;
    bool UV1 = false;
    PivotsSettings Pivots;
};

// A piece that is only a mesh standing somewhere, with no object of its own: a tool that
// lays out thousands of static props hands these over rather than making an object (and
// switching it off again) for each.
struct PlacedMesh {
    std::shared_ptr<const engine::Mesh> Mesh;
    std::shared_ptr<engine::Material> Material;
    engine::Matrix4 LocalToWorld{1.0f};
    // Its turn in the world, which carries its normals.
    engine::Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};

    engine::Vector3 Position() const { return engine::Vector3(LocalToWorld[3]); }
};

// One sub-mesh of a piece to batch: a mesh filter's, or (during the batch that was handed
// it) a placed mesh's.
struct MeshFilterData {
    engine::Ref<engine::MeshFilter> Filter;
    int SubmeshIndex = 0;
    const PlacedMesh* Placed = nullptr;
};

}  // namespace varno::techart
