#pragma once
// UIMessageBoard<TData>: base of the framework's popups. Unlike UiPanel<TData> it converts
// the data before the base work, so a popup's own Initialize already sees Data().
#include "core/ui/UiPanel.h"

namespace varno {

enum class UiMessageBoardButtonType : int { None = 0, Ok = 1, No = 2, Confirm = 3, Exit = 4 };

// "None", "Ok", "No", "Confirm", "Exit": also the labels of typed buttons.
const char* ToString(UiMessageBoardButtonType type);

struct UiMessageBoardButton {
    UiMessageBoardButtonType Type = UiMessageBoardButtonType::None;
    std::function<void()> Action;
};

template <typename TData>
class UIMessageBoard : public UIPanel {
public:
    const std::shared_ptr<TData>& Data() const { return m_data; }

    void Initialize(std::shared_ptr<UIPanelData> data) override {
        m_data = CastPanelData<TData>(data);
        UIPanel::Initialize(std::move(data));
    }
    void UpdatePanel(std::shared_ptr<UIPanelData> data) override {
        m_data = CastPanelData<TData>(data);
        UIPanel::UpdatePanel(std::move(data));
    }
    void DeInitialize() override {
        UIPanel::DeInitialize();
        m_data.reset();
    }

private:
    std::shared_ptr<TData> m_data;
};

}  // namespace varno
