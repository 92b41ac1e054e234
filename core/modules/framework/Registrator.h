#pragma once
// Made eagerly in a module's sub-container: creating it registers the module, disposing the
// container removes it again.
#include "engine/di/DiContainer.h"
#include "engine/di/Lifecycle.h"

#include "core/modules/framework/BaseModule.h"

#include <tuple>
#include <vector>

namespace varno {

class ModulesController;

class Registrator final : public engine::IInitializable, public engine::IDisposableService {
public:
    using Interfaces = std::tuple<engine::IInitializable, engine::IDisposableService>;

    void Inject(engine::DiContainer& container);
    void Initialize() override {}
    void Dispose() override;

private:
    engine::DiContainer* m_container = nullptr;
    ModulesController* m_controller = nullptr;
    bool m_registered = false;
};

// The view and interface parts found when the content was registered.
struct ModuleParts {
    std::vector<BaseModule*> Parts;
};

}  // namespace varno
