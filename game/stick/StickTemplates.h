#pragma once
// The object templates of the stick and of a candy layer, built from their content values
// (content/levels/sticks/*.json through the catalogue). Values of "ZaffleStick", all
// optional (defaults in brackets):
//   m_speedScalePositive [1], m_speedScaleNegative [1], m_sizeCottonDefeat [1], m_minSizeCotton [1],
//   m_coefficientScale [[1, 0.5, 1]], m_prefabCotton (GUID of a "ZaffleCottonLayer" entry),
//   m_speedAminationDown [1], m_animationDownEase ["Linear"], m_speedRotation [1],
//   m_upClearance [0.7], m_downClearance [0.15], m_stickMaterial, m_bareCottonMaterial
// Values of "ZaffleCottonLayer": m_scale [[1.4, 1.2, 1.4]], m_threads [3] (thread renderers).
#include <string_view>

namespace varno::engine {
class TemplateRegistry;
}

namespace zaffle {

inline constexpr std::string_view kStickTemplate = "ZaffleStick";
inline constexpr std::string_view kCottonLayerTemplate = "ZaffleCottonLayer";
inline constexpr std::string_view kStickAnimator = "animators/Stick.json";

// Registers both (names already taken are left as they are).
void RegisterStickTemplates(varno::engine::TemplateRegistry& templates);

}  // namespace zaffle
