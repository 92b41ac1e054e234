/*
 * Keeps the list of an asset's marked fields and its place in the registry, and offers listing,
 * lookup and setting by key. GetConfigJson and SetJsonToConfig filter through IsReachable, while
 * Fields and FindField see every field.
 */
#include "core/remote-configs/RemoteConfig.h"

#include "core/remote-configs/RemoteConfigRegistry.h"

namespace varno {

// Runs before any derived constructor body, so the registry already holds the asset while its
// field list is still empty.
RemoteConfig::RemoteConfig() { RemoteConfigRegistry::Register(this); }

RemoteConfig::~RemoteConfig() { RemoteConfigRegistry::Unregister(this); }

bool RemoteConfig::IsReachable(const RemoteFieldBinding& field) const {
    return field.Access() == RemoteFieldAccess::Public || field.DeclaringType() == std::type_index(typeid(*this));
}

std::string RemoteConfig::GetConfigJson() const {
    std::string text;
    for (const auto& field : m_fields) {
        if (!IsReachable(*field)) continue;
        text += field->Key();
        text += " - ";
        text += field->ValueJson();
        text += " \n";
    }
    return text;
}

bool RemoteConfig::SetJsonToConfig(const std::string& fieldName, const std::string& value) {
    bool set = false;
    // No early exit: when two reachable fields share a key both are tried, and one success is
    // enough for true.
    for (auto& field : m_fields)
        if (IsReachable(*field) && field->Key() == fieldName && field->TrySetFromText(value)) set = true;
    return set;
}

std::vector<RemoteFieldBinding*> RemoteConfig::Fields() {
    std::vector<RemoteFieldBinding*> fields;
    fields.reserve(m_fields.size());
    for (auto& field : m_fields) fields.push_back(field.get());
    return fields;
}

std::vector<const RemoteFieldBinding*> RemoteConfig::Fields() const {
    std::vector<const RemoteFieldBinding*> fields;
    fields.reserve(m_fields.size());
    for (const auto& field : m_fields) fields.push_back(field.get());
    return fields;
}

// The binding stays owned by the asset, so the pointer must not outlive it.
RemoteFieldBinding* RemoteConfig::FindField(std::string_view key) {
    for (auto& field : m_fields)
        if (field->Key() == key) return field.get();
    return nullptr;
}

}  // namespace varno
