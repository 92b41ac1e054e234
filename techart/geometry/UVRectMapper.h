#pragma once
// UVRectMapper: planar UVs from above - each vertex's world x and z, placed in a world
// rectangle (x min, z min, width, depth), become UV channel 0. Used to let a texture laid
// over a level area (a stamped render texture, a ground map) line up across meshes.
#include "engine/render/Mesh.h"
#include "engine/ui/Rect.h"

namespace varno::engine {
class Transform;
}

namespace varno::techart {

namespace engine = varno::engine;

class UVRectMapper {
public:
    static void Map(const engine::Transform& transform, engine::Mesh& mesh, const engine::Rect& rect);
};

}  // namespace varno::techart
