#pragma once
// MeshFilter: which mesh an object shows - a built-in shape, a mesh named in the engine's
// MeshLibrary, or a mesh object given in code. The object's MeshRenderer draws it.
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <string>

namespace varno::engine {

enum class MeshSource { None, Primitive, Named, Custom };

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other);  // the same source; a filter's own copy is copied again

    MeshSource source() const { return m_source; }
    void SetPrimitive(PrimitiveType type);
    // Only for MeshSource::Primitive.
    std::optional<PrimitiveType> primitive() const;
    // The mesh is looked up in the MeshLibrary when asked for, so it may be registered later.
    void SetMeshName(std::string name);
    // "" unless MeshSource::Named.
    const std::string& meshName() const { return m_name; }
    // nullptr clears the filter (MeshSource::None).
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // The shown mesh, shared with other filters; nullptr for none or for a name the
    // library does not know (logged once as a warning).
    std::shared_ptr<Mesh> sharedMesh() const;
    // This filter's own mesh: on first use a copy of the shared mesh is made and shown from
    // then on, so edits stay on this object. nullptr when there is nothing to copy.
    std::shared_ptr<Mesh> mesh();

    std::unique_ptr<Component> Clone() const override { return std::make_unique<MeshFilter>(*this); }

private:
    MeshSource m_source = MeshSource::None;
    PrimitiveType m_primitive = PrimitiveType::Cube;
    std::string m_name;
    std::shared_ptr<Mesh> m_mesh;  // the custom mesh
    bool m_ownCopy = false;        // m_mesh was copied for this filter
    mutable bool m_warnedMissing = false;
};

}  // namespace varno::engine
