#pragma once
// What a batch carries besides positions, normals and triangles: the pieces' UV channels 0
// and 1, their vertex colours, and each piece's pivot (its position in the combined
// object's space) in a UV channel of its own, for shaders that sway or grow props about
// their own base.
#include "engine/scene/Ref.h"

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

// One sub-mesh of a piece to batch.
struct MeshFilterData {
    engine::Ref<engine::MeshFilter> Filter;
    int SubmeshIndex = 0;
};

}  // namespace varno::techart
