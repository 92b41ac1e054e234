#pragma once
// Services the container starts and stops. A service takes part by being bound under
// these contracts (usually through BindInterfacesTo with the interface listed in its
// `Interfaces`). Named IDisposableService so it does not mix with engine/reactive's
// IDisposable, which subscription handles implement.
namespace varno::engine {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    // Called once, after the container has finished installing and injecting.
    virtual void Initialize() = 0;
};

class IDisposableService {
public:
    virtual ~IDisposableService() = default;
    // Called once when the container is disposed, before it releases what it owns.
    virtual void Dispose() = 0;
};

}  // namespace varno::engine
