#pragma once
// The gameplay's one start-up registration: the skin item classes, the asset types its
// content names ("$type": StickShopItemConfig, LevelPlatforms, GameConfig), the templates
// (sublevel, platform, splash, stick, candy layer, finish person), the named materials of
// content/materials and the physics layers of the run. Call once at start, before the
// application context installs; calling again changes nothing.
namespace varno::engine {
class TemplateRegistry;
}

namespace zaffle {

void RegisterGameplay(varno::engine::TemplateRegistry& templates);

}  // namespace zaffle
