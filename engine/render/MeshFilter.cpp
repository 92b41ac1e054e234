/*
 * Resolves which mesh an object shows. m_source decides which of the other fields count, and each
 * setter resets those of the previous source. sharedMesh works out the answer on every call, so a
 * named mesh that is registered late or replaced in the library shows up by itself. Calling mesh
 * turns any source into a custom one.
 */
#include "engine/render/MeshFilter.h"

#include "engine/debug/Log.h"
#include "engine/render/MeshLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

namespace varno::engine {

MeshFilter::MeshFilter(const MeshFilter& other)
    : Component(other),
      m_source(other.m_source),
      m_primitive(other.m_primitive),
      m_name(other.m_name),
      m_mesh(other.m_ownCopy && other.m_mesh ? std::make_shared<Mesh>(*other.m_mesh) : other.m_mesh),
      m_ownCopy(other.m_ownCopy) {}

void MeshFilter::SetPrimitive(PrimitiveType type) {
    m_source = MeshSource::Primitive;
    m_primitive = type;
    m_name.clear();
    m_mesh.reset();
    m_ownCopy = false;
}

std::optional<PrimitiveType> MeshFilter::primitive() const {
    if (m_source != MeshSource::Primitive) return std::nullopt;
    return m_primitive;
}

void MeshFilter::SetMeshName(std::string name) {
    m_source = MeshSource::Named;
    m_name = std::move(name);
    m_mesh.reset();
    m_ownCopy = false;
    // A new name earns its own warning if it is missing too.
    m_warnedMissing = false;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_source = mesh ? MeshSource::Custom : MeshSource::None;
    m_name.clear();
    m_mesh = std::move(mesh);
    m_ownCopy = false;
}

std::shared_ptr<Mesh> MeshFilter::sharedMesh() const {
    switch (m_source) {
        case MeshSource::None: return nullptr;
        case MeshSource::Primitive: return PrimitiveMesh(m_primitive);
        case MeshSource::Custom: return m_mesh;
        case MeshSource::Named: break;
    }
    auto found = gameObject().manager().engine().Get<MeshLibrary>().TryGet(m_name);
    if (!found && !m_warnedMissing) {
        m_warnedMissing = true;
        Log::Warning("MeshFilter on '{}': no mesh named '{}'", name(), m_name);
    }
    return found;
}

// The private copy ends the link to the source: the filter becomes Custom and forgets its name, so
// later changes in the library no longer reach it.
std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (m_ownCopy) return m_mesh;
    std::shared_ptr<Mesh> shared = sharedMesh();
    if (!shared) return nullptr;
    auto own = std::make_shared<Mesh>(*shared);
    own->SetName(shared->name() + " Instance");
    SetSharedMesh(own);
    // Must follow SetSharedMesh, which clears the flag. Left false, the next call would copy the
    // copy and drop the edits made so far.
    m_ownCopy = true;
    return own;
}

}  // namespace varno::engine
