/*
 * A name-to-mesh map with shared ownership: replacing or removing an entry drops only the
 * library's own reference, so a mesh held elsewhere stays alive. Null is refused on entry, which
 * lets a null from TryGet mean just one thing, an unknown name.
 */
#include "engine/render/MeshLibrary.h"

#include <stdexcept>

namespace varno::engine {

void MeshLibrary::Register(std::string name, std::shared_ptr<Mesh> mesh) {
    if (!mesh) throw std::invalid_argument("MeshLibrary::Register: no mesh for '" + name + "'");
    m_meshes.insert_or_assign(std::move(name), std::move(mesh));
}

std::shared_ptr<Mesh> MeshLibrary::TryGet(std::string_view name) const {
    auto it = m_meshes.find(name);
    return it == m_meshes.end() ? nullptr : it->second;
}

bool MeshLibrary::Remove(std::string_view name) {
    auto it = m_meshes.find(name);
    if (it == m_meshes.end()) return false;
    m_meshes.erase(it);
    return true;
}

}  // namespace varno::engine
