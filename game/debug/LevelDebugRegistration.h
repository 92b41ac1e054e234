#pragma once
// What a level does with the debug console when it initialises with the console on: start
// the console, add a fresh DebugGame injected from the level's container (it leaves with the
// level object), and, only while `customSlot` is empty, one CustomDebugGame for the process.
// Commands queued from the command line are applied in the next frame.
//
//   static std::weak_ptr<CustomDebugGame> s_customDebugGame;
//   RegisterLevelDebugOptions(*m_container, LifetimeToken(), s_customDebugGame);
//
// The slot holds the console's CustomDebugGame weakly, so a process that runs several engines
// one after another (tests) makes a new one for each console rather than reusing one bound to
// a finished engine.
#include <memory>

namespace varno::engine {
class DiContainer;
}

namespace zaffle {

namespace engine = varno::engine;
class CustomDebugGame;
class DebugGame;

// Whether the program asked for the console (command line) on the current engine.
bool IsDebugConsoleRequested();

std::shared_ptr<DebugGame> RegisterLevelDebugOptions(engine::DiContainer& levelContainer,
                                                     std::weak_ptr<const void> levelLifetime,
                                                     std::weak_ptr<CustomDebugGame>& customSlot);

}  // namespace zaffle
