/*
 * Copies a light's settings and keeps its RenderSystem entry in step with enabling and disabling.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace varno::engine {

// m_registered is left out and starts false, so the copy's OnDisable does nothing until its own
// OnEnable has run.
Light::Light(const Light& other)
    : Behaviour(other),
      m_type(other.m_type),
      m_color(other.m_color),
      m_intensity(other.m_intensity),
      m_range(other.m_range),
      m_spotAngle(other.m_spotAngle),
      m_shadows(other.m_shadows),
      m_shadowStrength(other.m_shadowStrength),
      m_shadowDistance(other.m_shadowDistance) {}

void Light::OnEnable() {
    RenderSystem::Of(*this).Add(*this);
    m_registered = true;
}

void Light::OnDisable() {
    if (!m_registered) return;
    if (RenderSystem* system = RenderSystem::TryOf(*this)) system->Remove(*this);
    m_registered = false;
}

}  // namespace varno::engine
