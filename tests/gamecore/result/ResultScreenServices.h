#pragma once
// What the application gives the result screen besides the screen's own bindings: the
// analytics default, the command factories, the module registry (with no module configured)
// and the module operations, all as the application binds them.
#include "analytics/contract/VarnoAnalyticsDummy.h"
#include "core/commands/ActionCommand.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/commands/SequenceCommand.h"
#include "core/modules/loading/LoaderConfigs.h"
#include "core/modules/operations/ModuleOperationsInstaller.h"
#include "engine/di/DiContainer.h"

#include <memory>

namespace result_test {

class ResultScreenServices {
public:
    void BindInto(varno::engine::DiContainer& c) {
        c.Bind<varno::IAnalytics>().To<varno::VarnoAnalitycsDummy>().AsSingle();
        c.Bind<varno::MacroCommandsFactory>().AsSingle();
        c.Bind<varno::ActionCommand::Factory>().AsSingle();
        c.Bind<varno::SequenceCommand::Factory>().AsSingle();
        m_loaderConfigs->SetMetaInstaller([](varno::engine::DiContainer&) {});
        m_loaderConfigs->SetContainer(c);
        m_loaderConfigs->InstallBindings();
        varno::ModuleOperationsInstaller::InstallBindings(c);
    }

private:
    // Bound by reference: it lives as long as the fixture.
    std::shared_ptr<varno::LoaderConfigs> m_loaderConfigs = std::make_shared<varno::LoaderConfigs>();
};

}  // namespace result_test
