#pragma once
// The transact panel's object template: a full-screen curtain in the 1080x1920 reference
// space, built from the template's values (content/ui/panels/transact_panel.json laid over
// the defaults here):
//
//   TransactPanel          stretched; TransactPanel and the curtain's Animator
//     Curtain              stretched picture that covers the screen; CurtainSlide moves it
//       Stripe_0..n        lighter vertical candy stripes across it
//       Hem                darker strip along its lower edge, the edge seen while it moves
//
// Values: "m_layerOrder", "m_animatorController" (a controller with the triggers "Open" and
// "Close", the states of CurtainSlide and the two finish events), "m_curtain" {"color",
// "sprite"}, "m_openPosition" [x, y], "m_ease", "m_stripes" {"count", "width", "color"},
// "m_hem" {"height", "color"}.
#include "engine/scene/ObjectTemplate.h"

#include <string_view>

namespace varno::engine {
class TemplateRegistry;
}

namespace zaffle::TransactPanelTemplate {

inline constexpr const char* kName = "TransactPanel";
// The panel's catalogue GUID (address "TransactPanel"); the game's panel table gives it to
// TransactPanel::kFullName.
inline constexpr std::string_view kGuid = "ce6e73cd338d48c7bdaefe810293684a";
inline constexpr const char* kDefaultAnimator = "ui/animators/Transact.json";

varno::engine::ObjectTemplate Make();
// Registers it under kName unless that name is taken.
void Register(varno::engine::TemplateRegistry& registry);

}  // namespace zaffle::TransactPanelTemplate
