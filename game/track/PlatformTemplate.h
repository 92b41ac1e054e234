#pragma once
// The platform template "ZafflePlatform", built from its content values
// (content/levels/platforms/*.json through the catalogue):
//
//   {
//     "m_segments": [ { "length": 6, "width": 4, "active": true, "material": "PlatformCream" } ],
//     "m_fillings": [ { "type": "Positive",            Positive, Negative, Water or Fan
//                       "center": [0, 0.35, 0], "size": [3.4, 0.7, 5.6], "material": "FillingStrawberry",
//                       "m_cottonMaterial": "CandyStrawberry", "m_cottonWebMaterials": ["ThreadRose"],
//                       "m_powerWind": 5,                  Fan
//                       "m_particleCollisionOffset": [0, 0, 0] } ],   Water
//     "m_pieces": [ { "position": [0.8, 0.3, -1.5], "radius": 0.3, "material": "PieceChocolate" } ]
//   }
//
// Segments are laid end to end along z, centred on the platform; their z scale is their
// length (SizePlatform sums the active ones). Their top is at the platform's y. Fillings
// are trigger boxes around `center`; pieces lie on the platform until the candy takes them.
// The splash of falling pieces is the template "ZaffleSplash".
#include <string_view>

namespace varno::engine {
class TemplateRegistry;
}

namespace zaffle {

inline constexpr std::string_view kPlatformTemplate = "ZafflePlatform";
inline constexpr std::string_view kSplashTemplate = "ZaffleSplash";

void RegisterPlatformTemplates(varno::engine::TemplateRegistry& templates);

}  // namespace zaffle
