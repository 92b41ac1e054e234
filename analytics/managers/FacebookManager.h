#pragma once
// Starts the Facebook SDK once per process and tells whether it is initialised (the Facebook
// event adapter watches IsInitialized). One per process: a second one destroys itself.
#include "core/utils/RootSingletonManager.h"
#include "engine/reactive/ReactiveProperty.h"

namespace varno {

class IFacebookSdk;

class FacebookManager final : public RootSingletonManager<FacebookManager> {
public:
    FacebookManager() = default;
    FacebookManager(const FacebookManager& other) : RootSingletonManager(other) {}

    engine::IReadOnlyReactiveProperty<bool>& IsInitialized() { return m_isInitialized; }
    engine::IReadOnlyReactiveProperty<bool>& IsGameViewShown() { return m_isGameViewShown; }

    // Initialises the SDK unless that is under way; activates the app when it is initialised.
    void TryInit();

    void Inject(engine::DiContainer& container) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<FacebookManager>(*this); }

protected:
    void Awake() override;

private:
    IFacebookSdk* m_sdk = nullptr;
    bool m_underInitialization = false;
    engine::ReactiveProperty<bool> m_isInitialized{false};
    engine::ReactiveProperty<bool> m_isGameViewShown{true};
};

}  // namespace varno
