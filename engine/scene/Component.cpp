/*
 * Holds the non-template parts of Component: its lifetime token, its message list and the forwards
 * to the owning object, plus TypeName for logs. The forwards dereference m_gameObject, which is
 * null until GameObject::Attach sets it, so a component's constructor must not call them.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace varno::engine {
namespace {

// A token that only tells whether its owner is alive; it owns nothing.
std::shared_ptr<const void> NewLifetimeToken(const void* owner) {
    // The deleter does nothing, so only the reference count matters: weak pointers expire when the
    // owner's m_lifetime goes.
    return std::shared_ptr<const void>(owner, [](const void*) {});
}

}  // namespace

Component::Component() : m_lifetime(NewLifetimeToken(this)) {}

// Sharing the original's token would keep it from expiring until both components were gone.
Component::Component(const Component&) : m_lifetime(NewLifetimeToken(this)) {}

Component::~Component() = default;

Transform& Component::transform() const { return m_gameObject->transform(); }

const std::string& Component::name() const { return m_gameObject->name(); }

bool Component::CompareTag(std::string_view tag) const { return m_gameObject->CompareTag(tag); }

void Component::RegisterMessage(std::string message, std::function<void()> handler) {
    if (!handler) return;
    m_messages.push_back({std::move(message), [handler = std::move(handler)](const std::string&) { handler(); }});
}

void Component::RegisterMessage(std::string message, std::function<void(const std::string&)> handler) {
    if (!handler) return;
    m_messages.push_back({std::move(message), std::move(handler)});
}

bool Component::HandlesMessage(std::string_view message) const {
    for (const auto& m : m_messages)
        if (m.message == message) return true;
    return false;
}

std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // __cxa_demangle returns a malloc'ed buffer, or null on failure, which free accepts; name
    // already holds its own copy.
    std::free(demangled);
    return name;
}

}  // namespace varno::engine
