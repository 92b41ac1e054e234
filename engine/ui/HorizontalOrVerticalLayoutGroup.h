#pragma once
// Rows and columns: HorizontalLayoutGroup places its children left to right,
// VerticalLayoutGroup top to bottom, `spacing` apart. Along the main axis each child gets
// its preferred size (squeezed toward its min size when room is short) plus a share of
// spare room by flexible size; across it, the inner height (or width) clamped to its sizes.
// Sizes are only imposed where childControlWidth/Height say so; otherwise children keep
// their size and are only positioned. childForceExpand treats every child as flexible.
#include "engine/scene/ChangeStamp.h"
#include "engine/ui/LayoutGroup.h"

#include <memory>

namespace varno::engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    bool TracksLayoutInputs() const override { return true; }
    float spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { ChangeStamp::Assign(m_spacing, spacing); }
    bool childControlWidth() const { return m_childControl[0]; }
    bool childControlHeight() const { return m_childControl[1]; }
    void SetChildControlWidth(bool control) { ChangeStamp::Assign(m_childControl[0], control); }
    void SetChildControlHeight(bool control) { ChangeStamp::Assign(m_childControl[1], control); }
    bool childForceExpandWidth() const { return m_forceExpand[0]; }
    bool childForceExpandHeight() const { return m_forceExpand[1]; }
    void SetChildForceExpandWidth(bool expand) { ChangeStamp::Assign(m_forceExpand[0], expand); }
    void SetChildForceExpandHeight(bool expand) { ChangeStamp::Assign(m_forceExpand[1], expand); }
    // Places the last child first.
    bool reverseArrangement() const { return m_reverse; }
    void SetReverseArrangement(bool reverse) { ChangeStamp::Assign(m_reverse, reverse); }

    float GetMinSize(RectAxis axis) const override { return Totals(axis, rectChildren()).min; }
    float GetPreferredSize(RectAxis axis) const override { return Totals(axis, rectChildren()).preferred; }
    float GetFlexibleSize(RectAxis axis) const override { return Totals(axis, rectChildren()).flexible; }

    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes ChildSizes(const RectTransform& child, RectAxis axis) const;
    Sizes Totals(RectAxis axis, const std::vector<RectTransform*>& children) const;
    void SetChildrenAlongAxis(RectAxis axis);
    bool IsMainAxis(RectAxis axis) const { return (axis == RectAxis::Vertical) == m_vertical; }

    bool m_vertical;
    float m_spacing = 0.0f;
    bool m_childControl[2] = {false, false};
    bool m_forceExpand[2] = {true, true};
    bool m_reverse = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<HorizontalLayoutGroup>(*this); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
};

}  // namespace varno::engine
