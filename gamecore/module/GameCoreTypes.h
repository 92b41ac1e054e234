#pragma once
// Makes the game core known to content: the asset types its resources name ("$type"),
// the game states its state graph names, the menu panel's template and panel-table row,
// the plain level template.
// Call once at start, before the application context installs.
namespace varno::engine {
class TemplateRegistry;
}

namespace varno {

// The template of levels without content of their own.
inline constexpr const char* kGameCoreLevelTemplate = "GameCoreLevel";

void RegisterGameCoreTypes(engine::TemplateRegistry& templates);

}  // namespace varno
