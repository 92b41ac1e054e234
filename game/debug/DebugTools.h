#pragma once
// DebugTools: the "Tools" options of the debug console.
//   "Tools" TestCrash   makes an object "CraslyticsTester" with a CrashlyticsTester that
//                       survives scene changes
//   "Tools" SceneryReport  logs how the level in play's scenery was batched (cells,
//                       pieces, patches, vertices), or that there is none
// Registered once at application start, after the first scene has loaded (RegisterDebugTools).
#include "engine/console/OptionContainer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {
class DiContainer;
class GameObject;
}  // namespace varno::engine

namespace zaffle {

namespace engine = varno::engine;

class DebugTools : public engine::OptionContainer {
public:
    // The object's name as the crash tools have always spelled it.
    static constexpr std::string_view kTesterObjectName = "CraslyticsTester";

    void Inject(engine::DiContainer&) {}
    std::vector<engine::DebugOption> Options() override;

    engine::GameObject& TestCrash();
    // The line SceneryReport logs.
    static std::string SceneryReport();
};

// Makes a DebugTools injected from `projectContainer` and hands it to the current engine's
// console, which keeps it.
std::shared_ptr<DebugTools> RegisterDebugTools(engine::DiContainer& projectContainer);

}  // namespace zaffle
