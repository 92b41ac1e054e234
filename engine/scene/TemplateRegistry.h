#pragma once
// TemplateRegistry: the engine facility that knows every object template by name
// (`Engine::Current().Get<TemplateRegistry>()`).
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectTemplate.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {

class Engine;

class TemplateRegistry {
public:
    explicit TemplateRegistry(Engine& engine);
    TemplateRegistry(const TemplateRegistry&) = delete;
    TemplateRegistry& operator=(const TemplateRegistry&) = delete;

    // Throws std::invalid_argument for an empty name, a missing builder or a name taken.
    const ObjectTemplate& Register(ObjectTemplate objectTemplate);
    // Registers a builder under `name` unless a template of that name exists already (code
    // that registers its templates may run again, for example in every test); returns the
    // template of that name either way.
    const ObjectTemplate& RegisterOnce(std::string_view name, ObjectTemplate::Builder build);
    // Nullptr when there is none of that name.
    const ObjectTemplate* Find(std::string_view name) const;
    // Throws std::out_of_range when there is none of that name.
    const ObjectTemplate& Get(std::string_view name) const;
    // In registration order.
    std::vector<std::string> Names() const;

    GameObject* Instantiate(std::string_view name, Transform* parent = nullptr, const BeforeAwake& beforeAwake = {}) const;

private:
    std::vector<std::unique_ptr<ObjectTemplate>> m_templates;
    std::map<std::string, const ObjectTemplate*, std::less<>> m_byName;
};

}  // namespace varno::engine
