#pragma once
// The result screen's one start-up call: the panel templates (result, lose, restart), the
// multiplier table's asset type, the panel-table rows (the framework's lose panel and the
// game's CustomLosePanel share one template) and the game-core installer extension that
// binds the controller, the session filler and the result-screen data model.
//
//   zaffle::RegisterResultScreen(engine.Get<engine::TemplateRegistry>());  // before the UI manager is made
namespace varno::engine {
class TemplateRegistry;
}

namespace zaffle {

void RegisterResultScreen(varno::engine::TemplateRegistry& registry);

}  // namespace zaffle
