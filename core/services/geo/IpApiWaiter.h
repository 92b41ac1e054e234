#pragma once
// The first start-up step: the geo lookup, so that the services after it (the ad SDK) know
// the region. Without network, or without an address, it is skipped and the defaults stand;
// otherwise it completes when the lookup answers, whatever the answer.
#include "core/commands/AbstractWaiter.h"

#include <memory>

namespace varno {

namespace engine {
class DiContainer;
}

class IpApiService;

class IpApiWaiter final : public AbstractWaiter {
public:
    static constexpr int kOrder = -100;

    IpApiWaiter() = default;
    explicit IpApiWaiter(IpApiService& service) : m_service(&service) {}
    void Inject(engine::DiContainer& container);

    int Order() const override { return kOrder; }

protected:
    void Execute() override;

private:
    IpApiService* m_service = nullptr;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace varno
