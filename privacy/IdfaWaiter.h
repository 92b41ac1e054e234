#pragma once
// The start-up step of tracking consent (iOS only): it asks for consent and completes once
// the consent step is over.
#include "core/commands/AbstractWaiter.h"
#include "engine/runtime/Disposable.h"

namespace varno {

namespace engine {
class DiContainer;
}

class IdfaController;

class IdfaWaiter final : public AbstractWaiter {
public:
    static constexpr int kOrder = -90;

    IdfaWaiter() = default;
    explicit IdfaWaiter(IdfaController& controller) : m_idfaController(&controller) {}
    void Inject(engine::DiContainer& container);

    int Order() const override { return kOrder; }

protected:
    void Execute() override;

private:
    IdfaController* m_idfaController = nullptr;
    engine::Subscription m_disposable;
};

}  // namespace varno
