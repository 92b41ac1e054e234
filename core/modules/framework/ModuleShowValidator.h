#pragma once
// The check a module's configuration may carry: whether the module may be shown now.
#include "core/modules/framework/BaseModule.h"
#include "core/storage/InvalidCastError.h"
#include "engine/assets/ConfigAsset.h"
#include "engine/debug/TypeName.h"
#include "engine/di/DiContainer.h"

#include <memory>

namespace varno {

class ModuleShowValidator : public engine::ConfigAsset {
public:
    // The module configuration queues its check for injection; a check that needs services
    // resolves them here.
    virtual void Inject(engine::DiContainer& container) { (void)container; }
    virtual bool CanShow(const BaseModule::ArgsPtr& args) = 0;
};

// A check for a module shown with typed arguments; other arguments are an invalid cast.
template <typename TArgs>
class ModuleShowValidatorArgs : public ModuleShowValidator {
public:
    bool CanShow(const BaseModule::ArgsPtr& args) final {
        auto typed = std::dynamic_pointer_cast<TArgs>(args);
        if (args && !typed) throw InvalidCastError("Show arguments are not " + engine::TypeName<TArgs>());
        return CanShowArgs(typed);
    }

protected:
    virtual bool CanShowArgs(const std::shared_ptr<TArgs>& args) = 0;
};

}  // namespace varno
