#pragma once
// One click listener on a button that may be destroyed before its listener's owner: the
// button is held through a handle, so leaving it at tear-down is safe in either order.
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

#include <functional>

namespace varno {

class ButtonBinding {
public:
    ButtonBinding() = default;
    ButtonBinding(const ButtonBinding&) = delete;
    ButtonBinding& operator=(const ButtonBinding&) = delete;
    ~ButtonBinding() { Unbind(); }

    // Binds `onClick` unless a listener is bound already; nothing without a button.
    void Bind(engine::Button* button, std::function<void()> onClick) {
        if (!button || m_token != engine::kNoEventToken) return;
        m_button = engine::Ref<engine::Button>(button);
        m_token = button->onClick.Subscribe(std::move(onClick));
    }
    void Unbind() {
        if (auto* button = m_button.Get(); button && m_token != engine::kNoEventToken) button->onClick.Unsubscribe(m_token);
        m_token = engine::kNoEventToken;
        m_button.Reset();
    }

private:
    engine::Ref<engine::Button> m_button;
    engine::EventToken m_token = engine::kNoEventToken;
};

}  // namespace varno
