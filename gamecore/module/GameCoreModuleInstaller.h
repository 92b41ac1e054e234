#pragma once
// The game core's module installer: binds, in the application container, the game-core
// data model with the session record, the level-resource loader factory, the state-machine
// proxy (to its type and all its interfaces), the level order of the configuration, and
// declares the session signal. The result screen adds its bindings after these.
//
// Content form (resources/GameCoreModuleInstaller.json): { "$type": "GameCoreModuleInstaller" }
#include "core/modules/loading/ScriptableModuleInstaller.h"

#include <functional>
#include <vector>

namespace varno {

class GameCoreModuleInstaller : public ScriptableModuleInstaller {
public:
    static constexpr std::string_view AssetTypeName = "GameCoreModuleInstaller";
    using Extension = std::function<void(engine::DiContainer&)>;

    void InstallBindings(engine::DiContainer& container) override;

    // Bindings that other parts of the game add after the game core's own (the result
    // screen's controller, session filler and data model).
    static void AddExtension(Extension extension);
    static void ClearExtensions();

private:
    static std::vector<Extension>& Extensions();
};

}  // namespace varno
