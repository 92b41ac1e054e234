#pragma once
// MeshLibrary: meshes known by name, for filters that name their mesh (generated or loaded
// meshes that content refers to). A facility of the engine: `engine.Get<MeshLibrary>()`.
#include "engine/render/Mesh.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace varno::engine {

class Engine;

class MeshLibrary {
public:
    MeshLibrary() = default;
    explicit MeshLibrary(Engine&) {}
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Adds or replaces; nullptr throws std::invalid_argument.
    void Register(std::string name, std::shared_ptr<Mesh> mesh);
    // nullptr for an unknown name.
    std::shared_ptr<Mesh> TryGet(std::string_view name) const;
    bool Contains(std::string_view name) const { return m_meshes.contains(name); }
    bool Remove(std::string_view name);
    std::size_t Count() const { return m_meshes.size(); }

private:
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> m_meshes;
};

}  // namespace varno::engine
