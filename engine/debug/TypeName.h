#pragma once
// Readable names of run-time types: the full demangled name for diagnostics
// ("varno::IAds"), and the class name without namespaces, which is the text form our
// log lines give an object by default ("LoadDataCommand", "ModuleWithArgs<SessionArgs>").
#include <string>
#include <typeindex>
#include <typeinfo>

namespace varno::engine {

std::string TypeNameOf(std::type_index type);
template <typename T>
std::string TypeName() {
    return TypeNameOf(std::type_index(typeid(T)));
}

std::string ShortTypeName(const std::type_info& type);

}  // namespace varno::engine
