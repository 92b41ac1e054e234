#pragma once
// Readable type names for the container's messages ("varno::IAds" rather than a
// mangled symbol).
#include <string>
#include <typeindex>
#include <typeinfo>

namespace varno::engine {

std::string TypeNameOf(std::type_index type);

template <typename T>
std::string TypeName() {
    return TypeNameOf(std::type_index(typeid(T)));
}

}  // namespace varno::engine
