#pragma once
// Shows the ad panel while the simulated ad network has a screen up or a banner visible,
// and hides it after. Nothing happens where the network is not the simulated one.
#include "engine/runtime/Disposable.h"

#include <vector>

namespace varno {
class SimulatedMediationService;
class UIManager;
}  // namespace varno

namespace varno::engine {
class DiContainer;
}

namespace zaffle {

class AdPanelPresenter {
public:
    void Inject(varno::engine::DiContainer& container);

private:
    void OnChanged();

    varno::SimulatedMediationService* m_service = nullptr;
    varno::UIManager* m_ui = nullptr;
    bool m_shown = false;
    std::vector<varno::engine::Subscription> m_subscriptions;
};

}  // namespace zaffle
