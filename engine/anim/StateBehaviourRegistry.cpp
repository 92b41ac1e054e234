/*
 * Maps behaviour type names to factories. Register fills the map and Create runs the stored
 * factory on each call, so the registry itself keeps no behaviour instances.
 */
#include "engine/anim/StateBehaviourRegistry.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varno::engine {

StateBehaviourRegistry& StateBehaviourRegistry::Global() {
    static StateBehaviourRegistry registry;
    return registry;
}

void StateBehaviourRegistry::Register(std::string_view typeName, Factory factory, std::optional<std::type_index> type) {
    if (typeName.empty() || !factory) throw std::invalid_argument("A state behaviour needs a type name and a factory");
    if (auto it = m_entries.find(typeName); it != m_entries.end()) {
        // Both registrations must carry a type for the repeat to be ignored. A plain factory
        // carries none, so registering its name a second time throws even when the factory is the
        // same.
        if (type && it->second.type == type) return;
        throw std::logic_error(fmt::format("State behaviour type name '{}' is already registered", typeName));
    }
    m_entries.emplace(std::string(typeName), Entry{std::move(factory), type});
}

bool StateBehaviourRegistry::Contains(std::string_view typeName) const { return m_entries.contains(typeName); }

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(std::string_view typeName) const {
    auto it = m_entries.find(typeName);
    return it == m_entries.end() ? nullptr : it->second.factory();
}

}  // namespace varno::engine
