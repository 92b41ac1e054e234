#pragma once
// Implemented by a module that holds the start-up loading screen until it is ready.
namespace varno {

class IModuleLoadingWaiter {
public:
    virtual ~IModuleLoadingWaiter() = default;
    virtual bool NeedWaitLoadingScreen() = 0;
};

}  // namespace varno
