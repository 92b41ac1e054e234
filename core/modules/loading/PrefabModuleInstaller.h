#pragma once
// The installer component on the root of a module's object template: when the template's
// context installs, it registers the module parts under its own root object.
#include "engine/di/DiContainer.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace varno {

class PrefabModuleInstaller final : public engine::Behaviour {
public:
    void InstallBindings(engine::DiContainer& container);
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<PrefabModuleInstaller>(*this); }
};

}  // namespace varno
