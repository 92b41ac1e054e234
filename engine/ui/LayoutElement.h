#pragma once
// LayoutElement: sizes a child asks of the layout group it is in. A value below zero
// means "not set" and leaves the size to the child's other layout sources.
#include "engine/scene/ChangeStamp.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace varno::engine {

class LayoutElement : public Behaviour {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;

    // The child is left where it is and takes no space.
    bool ignoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { ChangeStamp::Assign(m_ignoreLayout, ignore); }

    float minWidth() const { return m_min.x; }
    float minHeight() const { return m_min.y; }
    float preferredWidth() const { return m_preferred.x; }
    float preferredHeight() const { return m_preferred.y; }
    float flexibleWidth() const { return m_flexible.x; }
    float flexibleHeight() const { return m_flexible.y; }
    void SetMinWidth(float v) { ChangeStamp::Assign(m_min.x, v); }
    void SetMinHeight(float v) { ChangeStamp::Assign(m_min.y, v); }
    void SetPreferredWidth(float v) { ChangeStamp::Assign(m_preferred.x, v); }
    void SetPreferredHeight(float v) { ChangeStamp::Assign(m_preferred.y, v); }
    void SetFlexibleWidth(float v) { ChangeStamp::Assign(m_flexible.x, v); }
    void SetFlexibleHeight(float v) { ChangeStamp::Assign(m_flexible.y, v); }

    float minSize(RectAxis axis) const { return m_min[static_cast<int>(axis)]; }
    float preferredSize(RectAxis axis) const { return m_preferred[static_cast<int>(axis)]; }
    float flexibleSize(RectAxis axis) const { return m_flexible[static_cast<int>(axis)]; }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<LayoutElement>(*this); }

private:
    bool m_ignoreLayout = false;
    Vector2 m_min{-1.0f};
    Vector2 m_preferred{-1.0f};
    Vector2 m_flexible{-1.0f};
};

}  // namespace varno::engine
