#pragma once
// FanNegativeFilling: shrinks like any negative filling, and blows away every piece the
// candy held when it entered, whenever such a piece falls off later - here or anywhere.
// A piece gets one wind subscription per contact, so a piece that passed two fans (or one
// fan twice) is blown twice.
#include "engine/reactive/Event.h"
#include "game/fillings/NegativeFilling.h"
#include "game/stick/PieceFilling.h"

#include <utility>
#include <vector>

namespace zaffle {

class FanNegativeFilling final : public NegativeFilling {
public:
    float m_powerWind = 5.0f;

    void SetCurrentPieceFilling(const std::vector<engine::Ref<PieceFilling>>& pieces) override;
    // Subscriptions this fan holds on pieces (for tests and diagnostics).
    std::size_t WindSubscriptionCount() const { return m_subscriptions.size(); }

protected:
    void OnDestroy() override;

private:
    void OnWind(PieceFilling& piece);

    std::vector<std::pair<engine::Ref<PieceFilling>, engine::EventToken>> m_subscriptions;
};

}  // namespace zaffle
