/*
 * Projects vertices onto the world x/z plane and overwrites UV channel 0.
 */
#include "techart/geometry/UVRectMapper.h"

#include "engine/scene/Transform.h"

#include <vector>

namespace varno::techart {

void UVRectMapper::Map(const engine::Transform& transform, engine::Mesh& mesh, const engine::Rect& rect) {
    std::vector<engine::Vector4> uvs;
    uvs.reserve(mesh.vertices().size());
    for (const engine::Vector3& v : mesh.vertices()) {
        const engine::Vector3 w = transform.TransformPoint(v);
        // With x min 10 and width 40, world x 20 gives 0.25; points outside the rectangle fall
        // outside 0..1.
        uvs.emplace_back((w.x - rect.xMin()) / rect.width, (w.z - rect.yMin()) / rect.height, 0.0f, 0.0f);
    }
    mesh.SetUVs(0, std::move(uvs));
}

}  // namespace varno::techart
