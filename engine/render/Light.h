#pragma once
// Light: a light source. A directional light shines along its transform's forward, like
// the sun; point and spot lights reach `range` units from their position. Listed with the
// RenderSystem while enabled.
//
// Shadows reach as far from the camera as the pipeline's shadow distance (RenderSettings),
// which camera states change as the view changes; a light may set its own distance instead.
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <optional>

namespace varno::engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light final : public Behaviour {
public:
    Light() = default;
    Light(const Light& other);  // settings; not registered

    LightType type() const { return m_type; }
    void SetType(LightType type) { m_type = type; }
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    // Point and spot lights.
    float range() const { return m_range; }
    void SetRange(float range) { m_range = range; }
    // Spot lights: the full cone angle in degrees.
    float spotAngle() const { return m_spotAngle; }
    void SetSpotAngle(float degrees) { m_spotAngle = degrees; }

    LightShadows shadows() const { return m_shadows; }
    void SetShadows(LightShadows shadows) { m_shadows = shadows; }
    float shadowStrength() const { return m_shadowStrength; }
    void SetShadowStrength(float strength) { m_shadowStrength = strength; }
    // This light's own shadow distance, or none to follow the pipeline's.
    const std::optional<float>& shadowDistance() const { return m_shadowDistance; }
    void SetShadowDistance(std::optional<float> distance) { m_shadowDistance = distance; }
    // The distance that applies: its own, else `pipelineDistance`.
    float EffectiveShadowDistance(float pipelineDistance) const { return m_shadowDistance.value_or(pipelineDistance); }

    // Where it shines (world space).
    Vector3 direction() const { return transform().forward(); }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Light>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType m_type = LightType::Directional;
    Color m_color{1.0f, 0.956f, 0.839f, 1.0f};  // warm daylight
    float m_intensity = 1.0f;
    float m_range = 10.0f;
    float m_spotAngle = 30.0f;
    LightShadows m_shadows = LightShadows::Soft;
    float m_shadowStrength = 1.0f;
    std::optional<float> m_shadowDistance;
    bool m_registered = false;
};

}  // namespace varno::engine
