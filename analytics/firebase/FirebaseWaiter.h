#pragma once
// The start-up step of remote configuration: it waits for the fetch to be tried, at most
// the configured time, then runs the mapping once (a fetch that failed or came too late
// counts as a time-out) and completes. A fetch that ends after the time limit changes
// nothing in this run.
#include "core/commands/AbstractWaiter.h"
#include "engine/runtime/Disposable.h"

#include <memory>
#include <vector>

namespace varno {

namespace engine {
class DiContainer;
}

class FirebaseConfig;
class FirebaseManager;

class FirebaseWaiter final : public AbstractWaiter {
public:
    static constexpr int kOrder = -40;

    FirebaseWaiter() = default;
    FirebaseWaiter(FirebaseConfig& config, FirebaseManager& manager) : m_config(&config), m_firebaseManager(&manager) {}
    void Inject(engine::DiContainer& container);

    int Order() const override { return kOrder; }

protected:
    void Execute() override;

private:
    void Finish(bool isTimeOut);

    FirebaseConfig* m_config = nullptr;
    FirebaseManager* m_firebaseManager = nullptr;
    // The change of IsFetchTried and the time limit; whichever comes first ends both.
    std::vector<engine::Subscription> m_subscribers;
    std::weak_ptr<const void> m_managerAlive;
};

}  // namespace varno
