#pragma once
// Raised when an object is handed a record of a class it does not keep.
#include <stdexcept>

namespace varno {

class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace varno
