/*
 * Connects a level's debug options to the engine's console. The request check can be asked at any
 * time, while registration needs a current engine and starts the console before adding to it. The
 * per-level options are tied to the level's lifetime, the custom ones are not.
 */
#include "game/debug/LevelDebugRegistration.h"

#include "engine/console/DebugConsole.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"
#include "game/debug/CustomDebugGame.h"
#include "game/debug/DebugGame.h"

namespace zaffle {

bool IsDebugConsoleRequested() {
    // A missing engine or console counts as "not requested".
    auto* current = engine::Engine::TryCurrent();
    auto* console = current ? current->TryGet<engine::DebugConsole>() : nullptr;
    return console && console->IsStartRequested();
}

std::shared_ptr<DebugGame> RegisterLevelDebugOptions(engine::DiContainer& levelContainer,
                                                     std::weak_ptr<const void> levelLifetime,
                                                     std::weak_ptr<CustomDebugGame>& customSlot) {
    auto& console = engine::Engine::Current().Get<engine::DebugConsole>();
    console.Start();
    auto game = levelContainer.Instantiate<DebugGame>();
    console.AddOptionContainer(game, std::move(levelLifetime));
    // Also true for a slot that was never filled, so the first level takes this branch.
    if (customSlot.expired()) {
        auto custom = levelContainer.Instantiate<CustomDebugGame>();
        customSlot = custom;
        console.AddOptionContainer(custom);
    }
    if (console.QueuedCommandCount() > 0) console.ApplyQueuedCommandsNextFrame();
    return game;
}

}  // namespace zaffle
