#pragma once
// A place in an ordered list (waiters, installers): lower runs first.
namespace varno {

class IOrder {
public:
    virtual ~IOrder() = default;
    virtual int Order() const = 0;
};

}  // namespace varno
