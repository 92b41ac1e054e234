#pragma once
// The one error the container raises: a missing or ambiguous binding, a type it cannot
// make, a cycle, an undeclared signal. The text names the type involved.
#include <stdexcept>
#include <string>

namespace varno::engine {

class DiException : public std::runtime_error {
public:
    explicit DiException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace varno::engine
