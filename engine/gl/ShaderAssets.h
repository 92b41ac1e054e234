#pragma once
// The shaders content provides: every Shader entry of the asset store's catalogue, loaded
// through the store and handed to a shader library as each load completes (in the store's
// dispatch on the next frame, before that frame is drawn). The library may go first: a load
// that finishes after it is released unused. A load that fails is reported by the store.
#include <memory>

namespace varno::engine {
class AssetStore;
}

namespace varno::engine::gl {

class ShaderLibrary;

void LoadCatalogShaders(AssetStore& store, const std::weak_ptr<ShaderLibrary>& library);

}  // namespace varno::engine::gl
