/*
 * Manages a renderer's material list and its private copy of the first material. Materials are
 * shared by pointer until material() is called, which puts a copy in the first slot.
 */
#include "engine/render/Renderer.h"

namespace varno::engine {

Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      m_materials(other.m_materials),
      m_castShadows(other.m_castShadows),
      m_receiveShadows(other.m_receiveShadows) {
    // Without a second copy, recolouring the clone would recolour the original. An own material no
    // longer in first place is not carried over.
    if (other.m_ownMaterial && !m_materials.empty() && m_materials.front() == other.m_ownMaterial) {
        m_ownMaterial = std::make_shared<Material>(*other.m_ownMaterial);
        m_materials.front() = m_ownMaterial;
    }
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty())
        m_materials.push_back(std::move(material));
    else
        m_materials.front() = std::move(material);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
}

std::shared_ptr<Material> Renderer::material() {
    std::shared_ptr<Material> first = sharedMaterial();
    // The copy is reused only while it is still first; once another material has been set there, a
    // new copy is made from that one.
    if (first && first == m_ownMaterial) return first;
    const Material& source = first ? *first : *Material::Default();
    m_ownMaterial = std::make_shared<Material>(source);
    m_ownMaterial->SetName(source.name() + " (Instance)");
    SetSharedMaterial(m_ownMaterial);
    return m_ownMaterial;
}

}  // namespace varno::engine
