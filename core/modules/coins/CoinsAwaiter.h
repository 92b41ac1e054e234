#pragma once
// CoinsAwaiter: the signal a payer fires right before it adds coins to the profile, so the
// coins panel flies them from `Tag` into its counter instead of jumping to the new amount,
// and calls `Callback` once the last coin has landed.
//
//   bus.Fire(CoinsAwaiter(100, &button.transform(), [this] { OnCoinsLanded(); }));
//   user.SetCoinsCount(user.CoinsCount() + 100);    // in the same frame
//
// Declared on the signal bus by CoinsInstaller.
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <functional>

namespace varno {

class CoinsAwaiter {
public:
    CoinsAwaiter(double preparedCoins, engine::Transform* tag, std::function<void()> callback)
        : m_preparedCoins(preparedCoins), m_tag(tag), m_callback(std::move(callback)) {}

    // The amount about to be added.
    double PreparedCoins() const { return m_preparedCoins; }
    // Where the coins start; none once that object is gone.
    engine::Transform* Tag() const { return m_tag.Get(); }
    // May be empty.
    const std::function<void()>& Callback() const { return m_callback; }
    // Calls the callback when there is one; an exception from it is logged.
    void InvokeCallback() const;

private:
    double m_preparedCoins;
    engine::Ref<engine::Transform> m_tag;
    std::function<void()> m_callback;
};

}  // namespace varno
