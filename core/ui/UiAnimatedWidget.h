#pragma once
// UiAnimatedWidget: base of widgets inside panels that appear and disappear through one
// panel animator. TypedUiAnimatedWidget<TData> takes data of one type.
#include "core/ui/UIPanelAnimator.h"
#include "core/ui/UiPanel.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <typeindex>
#include <optional>

namespace varno {

class UiAnimatedWidget : public engine::Behaviour {
public:
    UIPanelAnimator m_uiPanelAnimator;

    engine::IReadOnlyReactiveProperty<bool>& IsShowed() { return m_isShowed; }
    bool IsShowedValue() const { return m_isShowed.Value(); }
    const std::shared_ptr<UIPanelData>& BaseData() const { return m_baseData; }
    // The data type ShowWidget expects; none for a widget that takes any.
    virtual std::optional<std::type_index> RequiredPanelDataType() const { return std::nullopt; }

    virtual void ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate);
    virtual void HideWidget(bool immediate);

private:
    engine::ReactiveProperty<bool> m_isShowed{false};
    std::shared_ptr<UIPanelData> m_baseData;
};

template <typename TData>
class TypedUiAnimatedWidget : public UiAnimatedWidget {
public:
    const std::shared_ptr<TData>& Data() const { return m_data; }
    std::optional<std::type_index> RequiredPanelDataType() const override { return std::type_index(typeid(TData)); }
    void ShowWidget(std::shared_ptr<UIPanelData> widgetData, bool immediate) override {
        m_data = CastPanelData<TData>(widgetData);
        UiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    }

private:
    std::shared_ptr<TData> m_data;
};

}  // namespace varno
