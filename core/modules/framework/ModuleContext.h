#pragma once
// The context of a module's content: a component on a root object of the module's scene or
// template that owns the module's sub-container. Destroying the object (or unloading the
// scene) disposes the sub-container, which takes the module out of the registry.
#include "engine/di/DiContainer.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace varno {

class ModuleContext final : public engine::Behaviour {
public:
    enum class Kind { Scene, Object };

    ModuleContext(Kind kind, std::unique_ptr<engine::DiContainer> container)
        : m_kind(kind), m_container(std::move(container)) {}
    ~ModuleContext() override;

    Kind ContextKind() const { return m_kind; }
    bool IsSceneContext() const { return m_kind == Kind::Scene; }
    bool IsObjectContext() const { return m_kind == Kind::Object; }
    engine::DiContainer& Container() const { return *m_container; }

protected:
    void OnDestroy() override;

private:
    Kind m_kind;
    std::unique_ptr<engine::DiContainer> m_container;
};

}  // namespace varno
