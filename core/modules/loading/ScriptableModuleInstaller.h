#pragma once
// A module's installer: a configuration asset that binds the module's services in the
// application container (usually its data models, with BindData<T>).
#include "engine/assets/ConfigAsset.h"
#include "engine/di/DiContainer.h"

#include <memory>

namespace varno {

class ScriptableModuleInstaller : public engine::ConfigAsset {
public:
    engine::DiContainer* Container() const { return m_container; }
    virtual void InstallBindings(engine::DiContainer& container) { m_container = &container; }

protected:
    // A debug helper made once, bound under its class and interfaces, created eagerly.
    template <typename T>
    T& InitDebug() {
        auto helper = std::make_shared<T>();
        m_container->BindInterfacesAndSelfTo<T>().FromInstance(helper).NonLazy();
        m_container->QueueForInject(helper);
        return *helper;
    }

private:
    engine::DiContainer* m_container = nullptr;
};

}  // namespace varno
