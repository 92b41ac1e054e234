#pragma once
// ModuleDebugShow: "Modules" shortcuts of the debug console, one button per registered module
// (named after the module) that asks the module controller to show it without arguments. The
// list follows modules as they register and leave. It registers itself with the console when
// the container injects it, and leaves the console when it is destroyed.
//
// A shop-specific subclass (a "ShopShow" button with fresh shop arguments) belongs with the
// shop module.
#include "engine/console/OptionContainer.h"
#include "engine/runtime/Disposable.h"

#include <string_view>
#include <vector>

namespace varno {
class ModulesController;
namespace engine {
class DiContainer;
}
}  // namespace varno

namespace zaffle {

namespace engine = varno::engine;

class ModuleDebugShow : public engine::OptionContainer {
public:
    static constexpr std::string_view kCategory = "Modules";

    virtual void Inject(engine::DiContainer& container);
    std::vector<engine::DebugOption> Options() override;

protected:
    varno::ModulesController* m_modulesController = nullptr;

private:
    engine::Subscription m_added;
    engine::Subscription m_removed;
};

}  // namespace zaffle
