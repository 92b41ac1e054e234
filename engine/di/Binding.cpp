/*
 * Carries out the edits of a binding statement and the lookup of its contract pointers. The
 * setters go through Edit, which retires cached resolves before the change.
 */
#include "engine/di/Binding.h"

#include "engine/di/DiContainer.h"

#include <fmt/format.h>

namespace varno::engine {

void* detail::Binding::UpcastTo(std::type_index contract, void* concreteObject) const {
    // The result can differ from concreteObject under multiple inheritance, so the stored upcast
    // must be used.
    for (const auto& [type, upcast] : upcasts)
        if (type == contract) return upcast(concreteObject);
    throw DiException(fmt::format("'{}' is not bound as '{}'", TypeNameOf(concrete), TypeNameOf(contract)));
}

std::size_t detail::NextTypeSlot() {
    static std::size_t next = 0;
    return next++;
}

ScopeBinder ScopeBinder::WithScope(Scope scope) {
    Edit().scope = scope;
    return *this;
}

ScopeBinder ScopeBinder::NonLazy() {
    Edit().nonLazy = true;
    m_container->OnNonLazy(*m_binding);
    return *this;
}

ScopeBinder ScopeBinder::Lazy() {
    Edit().nonLazy = false;
    return *this;
}

ScopeBinder ScopeBinder::WithId(std::string id) {
    Edit().id = std::move(id);
    return *this;
}

}  // namespace varno::engine
