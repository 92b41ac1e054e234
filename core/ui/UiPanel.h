#pragma once
// UiPanel<TData>: a panel that takes data of one type. The data is converted on arrival;
// data of another type is an invalid-cast error, and no data stays none.
#include "core/ui/UIPanel.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace varno {

class InvalidPanelDataCast : public std::bad_cast {
public:
    explicit InvalidPanelDataCast(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// None stays none; data of another type throws InvalidPanelDataCast.
template <typename TData>
std::shared_ptr<TData> CastPanelData(const std::shared_ptr<UIPanelData>& data) {
    if (!data) return nullptr;
    auto typed = std::dynamic_pointer_cast<TData>(data);
    if (!typed) {
        throw InvalidPanelDataCast(std::string("Panel data of type ") + typeid(*data).name() + " is not a " +
                                   typeid(TData).name());
    }
    return typed;
}

template <typename TData>
class UiPanel : public UIPanel {
    static_assert(std::is_base_of_v<UIPanelData, TData>, "panel data derives from UIPanelData");

public:
    const std::shared_ptr<TData>& Data() const { return m_data; }

    void Initialize(std::shared_ptr<UIPanelData> data) override {
        UIPanel::Initialize(data);
        m_data = CastPanelData<TData>(data);
    }
    void UpdatePanel(std::shared_ptr<UIPanelData> data) override {
        UIPanel::UpdatePanel(data);
        m_data = CastPanelData<TData>(data);
    }
    void DeInitialize() override {
        m_data.reset();
        UIPanel::DeInitialize();
    }

private:
    std::shared_ptr<TData> m_data;
};

}  // namespace varno
