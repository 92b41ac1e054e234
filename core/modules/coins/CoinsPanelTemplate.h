#pragma once
// The object template of the coins panel, laid out in the 1080x1920 reference space: a coin
// icon and the counter in a row at the top of the screen, and above everything the layer
// the flying coins are copied into from a hidden prototype coin. The builder reads its
// settings from the template's values, which the catalogue lays over the defaults below
// from content/ui/panels/coins_panel.json:
//
//   "m_layerOrder", "m_animatorController" (empty for none), "m_showSpeed", "m_hideSpeed",
//   "m_useScale", "m_defaultFormat",
//   "m_content"   { "position", "size", "spacing" }      the row, anchored to the top centre
//   "m_targetTag" { "sprite", "size", "color" }          the coin icon the coins land on
//   "m_coinsValue" { "size", "fontSize", "color" }       the counter
//   "m_coinPrototype" { "sprite", "size", "color" }      the flying coin
//   "m_flyItemLogic": a resource name, or { "$type": "FlyMultipleItemLogic", ... }
// A flight strategy given inline is made for each panel made from the template; one given
// by resource name is the shared resource.
#include "engine/scene/ObjectTemplate.h"

namespace varno::engine {
class TemplateRegistry;
}

namespace varno::CoinsPanelTemplate {

inline constexpr const char* kName = "CoinsPanel";

engine::ObjectTemplate Make();
// Registers the template under kName unless the name is taken.
void Register(engine::TemplateRegistry& registry);

}  // namespace varno::CoinsPanelTemplate

namespace varno {

inline void RegisterCoinsPanelTemplate(engine::TemplateRegistry& registry) { CoinsPanelTemplate::Register(registry); }

}  // namespace varno
