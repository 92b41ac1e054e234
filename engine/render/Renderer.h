#pragma once
// Renderer: the part of an object that is drawn - its materials (one per sub-mesh) and its
// shadow flags. A renderer is drawn while it is enabled and its object is active in
// hierarchy: its enabled flag is its visible flag. Cameras draw it when its object's layer
// is in their culling mask.
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace varno::engine {

class Renderer : public Behaviour {
public:
    // --- materials ---
    // The first material, or nullptr when none was given (backends then draw with
    // Material::Default()).
    std::shared_ptr<Material> sharedMaterial() const;
    // Sets the first material, keeping the others.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material, made on first use (from the default
    // material when it has none) and set as its first material, so a change of colour
    // shows on this renderer only.
    std::shared_ptr<Material> material();

    // --- shadows ---
    bool castShadows() const { return m_castShadows; }
    void SetCastShadows(bool cast) { m_castShadows = cast; }
    bool receiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool receive) { m_receiveShadows = receive; }

    // The box around what is drawn, in world space (a point at the object's position when
    // there is nothing to draw).
    virtual Bounds bounds() const = 0;
    // The same in the object's own space.
    virtual Bounds localBounds() const = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer& other);  // settings; a copied own material is copied again

private:
    std::vector<std::shared_ptr<Material>> m_materials;
    std::shared_ptr<Material> m_ownMaterial;  // made by material(), while it is the first one
    bool m_castShadows = true;
    bool m_receiveShadows = true;
};

}  // namespace varno::engine
