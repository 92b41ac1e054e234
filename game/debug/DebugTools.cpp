/*
 * Offers two console buttons: one spawns an object carrying a crash tester, the other logs a
 * one-line scenery summary. Registration builds the option container through the project
 * container, so its injection precedes its hand-over to the console.
 */
#include "game/debug/DebugTools.h"

#include "engine/console/DebugConsole.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/runtime/Engine.h"
#include "engine/debug/Log.h"
#include "game/debug/CrashlyticsTester.h"
#include "game/scenery/Scenery.h"

namespace zaffle {

std::vector<engine::DebugOption> DebugTools::Options() {
    return {engine::DebugOption::Button("Tools", "TestCrash", [this] { TestCrash(); }),
            engine::DebugOption::Button("Tools", "SceneryReport", [] { engine::Log::Info("{}", SceneryReport()); })};
}

// No earlier tester is looked for, so each press makes another object with its own component.
engine::GameObject& DebugTools::TestCrash() {
    auto* object = engine::GameObject::Create(std::string(kTesterObjectName));
    // It keeps reporting across scene changes: pressed during start-up it would otherwise go
    // with the start scene after its first error.
    engine::DontDestroyOnLoad(object);
    object->AddComponent<CrashlyticsTester>();
    return *object;
}

// With no current scenery this returns a fixed sentence instead of dereferencing null, which keeps
// the button usable outside a level.
std::string DebugTools::SceneryReport() {
    const Scenery* scenery = Scenery::Current();
    return scenery ? "Scenery batches: " + scenery->Report().ToString() : std::string("Scenery batches: no level in play");
}

std::shared_ptr<DebugTools> RegisterDebugTools(engine::DiContainer& projectContainer) {
    auto tools = projectContainer.Instantiate<DebugTools>();
    engine::Engine::Current().Get<engine::DebugConsole>().AddOptionContainer(tools);
    return tools;
}

}  // namespace zaffle
