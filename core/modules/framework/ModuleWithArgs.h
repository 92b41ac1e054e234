/*
 * Gives a module its arguments as a TArgs rather than as the base type: the show hook casts the
 * base arguments once and keeps the result, and the hide hook drops it. Args() is therefore null
 * before the first show and after each hide.
 */
#pragma once
// A module shown with typed arguments; Args holds them while the module is shown.
#include "core/modules/framework/Module.h"
#include "core/storage/InvalidCastError.h"
#include "engine/debug/TypeName.h"

#include <memory>
#include <type_traits>

namespace varno {

template <typename TArgs>
class ModuleWithArgs : public Module {
    static_assert(std::is_base_of_v<BaseModule::AbstractArgs, TArgs>, "module arguments derive from AbstractArgs");

public:
    const std::shared_ptr<TArgs>& Args() const { return m_args; }

protected:
    virtual std::shared_ptr<TArgs> CreateDefaultModuleArgs() { return nullptr; }
    ArgsPtr CreateDefaultArgs() override { return CreateDefaultModuleArgs(); }

    void OnShow() override {
        Module::OnShow();
        const ArgsPtr& args = BaseArgs();
        m_args = std::dynamic_pointer_cast<TArgs>(args);
        // Null arguments are accepted and leave Args() null; only a non-null object of another
        // type throws, by which time Module::OnShow() has already run.
        if (args && !m_args)
            throw InvalidCastError(ToString() + " was shown with arguments that are not " + engine::TypeName<TArgs>());
    }
    void OnHide() override {
        // Dropped before the base hook, so Args() is already null while Module::OnHide() runs.
        m_args.reset();
        Module::OnHide();
    }

private:
    std::shared_ptr<TArgs> m_args;
};

}  // namespace varno
