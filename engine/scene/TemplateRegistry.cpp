/*
 * Stores object templates by name and hands them out as references, or builds objects from them.
 * Register checks a template and moves it into its own heap allocation owned by m_templates, while
 * m_byName points at the same object for lookup. Find answers both RegisterOnce and Get, and
 * Instantiate goes through Get, so an unknown name throws before anything is built.
 */
#include "engine/scene/TemplateRegistry.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varno::engine {

TemplateRegistry::TemplateRegistry(Engine&) {}

const ObjectTemplate& TemplateRegistry::Register(ObjectTemplate objectTemplate) {
    if (objectTemplate.name.empty()) throw std::invalid_argument("An object template needs a name");
    if (!objectTemplate.build)
        throw std::invalid_argument(fmt::format("Object template '{}' needs a builder", objectTemplate.name));
    if (m_byName.count(objectTemplate.name))
        throw std::invalid_argument(fmt::format("An object template named '{}' is already registered", objectTemplate.name));
    // The separate allocation keeps the returned reference and the map's pointer valid when
    // m_templates grows and moves its elements.
    auto stored = std::make_unique<ObjectTemplate>(std::move(objectTemplate));
    const ObjectTemplate& result = *stored;
    m_byName.emplace(result.name, &result);
    m_templates.push_back(std::move(stored));
    return result;
}

const ObjectTemplate& TemplateRegistry::RegisterOnce(std::string_view name, ObjectTemplate::Builder build) {
    // The first builder wins: on a repeat call the new one is dropped unused.
    if (const ObjectTemplate* existing = Find(name)) return *existing;
    ObjectTemplate t;
    t.name = std::string(name);
    t.build = std::move(build);
    return Register(std::move(t));
}

const ObjectTemplate* TemplateRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

const ObjectTemplate& TemplateRegistry::Get(std::string_view name) const {
    if (const ObjectTemplate* found = Find(name)) return *found;
    throw std::out_of_range(fmt::format("No object template named '{}' is registered", name));
}

std::vector<std::string> TemplateRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(m_templates.size());
    for (const auto& t : m_templates) names.push_back(t->name);
    return names;
}

GameObject* TemplateRegistry::Instantiate(std::string_view name, Transform* parent, const BeforeAwake& beforeAwake) const {
    return engine::Instantiate(Get(name), parent, beforeAwake);
}

}  // namespace varno::engine
