#pragma once
// Runs the user-acquisition controller's start of a session during the start-up waiters
// (after the geo lookup and the tracking consent, before the ad SDK starts), and completes
// at once.
#include "core/commands/AbstractWaiter.h"

namespace varno {

namespace engine {
class DiContainer;
}
class UAEventsController;

class UAEventsWaiter final : public AbstractWaiter {
public:
    static constexpr int kOrder = -60;

    void Inject(engine::DiContainer& container);
    int Order() const override { return kOrder; }

protected:
    void Execute() override;

private:
    UAEventsController* m_controller = nullptr;
};

}  // namespace varno
