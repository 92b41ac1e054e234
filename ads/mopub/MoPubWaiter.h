#pragma once
// The start-up step that starts the ad SDK: it does not wait for the SDK's own start-up
// (ads are not needed before the first level), announces the ad system on the signal bus
// and completes at once.
#include "core/commands/AbstractWaiter.h"

namespace varno {

namespace engine {
class DiContainer;
class SignalBus;
}  // namespace engine

class MoPubAdManager;

class MoPubWaiter final : public AbstractWaiter {
public:
    static constexpr int kOrder = -45;

    MoPubWaiter() = default;
    MoPubWaiter(MoPubAdManager& manager, engine::SignalBus& bus) : m_manager(&manager), m_signalBus(&bus) {}
    void Inject(engine::DiContainer& container);

    int Order() const override { return kOrder; }

protected:
    void Execute() override;

private:
    MoPubAdManager* m_manager = nullptr;
    engine::SignalBus* m_signalBus = nullptr;
};

}  // namespace varno
