/*
 * Lays children in a line along the main axis and aligns each one separately across it. Each child
 * is first reduced to min, preferred and flexible sizes, which are summed along the main axis and
 * maximised across it. The layout pass then compares the group's actual size with those totals to
 * decide whether children shrink, grow or are moved as a block.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace varno::engine {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                                                   RectAxis axis) const {
    int a = static_cast<int>(axis);
    Sizes s;
    if (m_childControl[a]) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child whose size is not controlled reports its present size as both min and preferred,
        // so its slot never shrinks below it.
        s.min = s.preferred = child.sizeDelta()[a];
    }
    if (m_forceExpand[a]) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(
    RectAxis axis, const std::vector<RectTransform*>& children) const {
    float padding = axis == RectAxis::Horizontal ? this->padding().horizontal() : this->padding().vertical();
    // Padding is in the totals from the start, so a group without children still asks for its
    // padding.
    Sizes total{padding, padding, 0.0f};
    bool main = IsMainAxis(axis);
    for (RectTransform* child : children) {
        Sizes s = ChildSizes(*child, axis);
        if (main) {
            total.min += s.min + m_spacing;
            total.preferred += s.preferred + m_spacing;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min + padding);
            total.preferred = std::max(total.preferred, s.preferred + padding);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // Each child added a spacing, one more than there are gaps: three children of 50 with spacing
    // 10 sum to 180, less 10 is 170, plus padding.
    if (main && !children.empty()) {
        total.min -= m_spacing;
        total.preferred -= m_spacing;
    }
    // Keeps preferred from falling below min, so the range that SetChildrenAlongAxis divides by is
    // not negative.
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    if (!rectTransform()) return;
    // Width goes first because a child's preferred height can depend on the width it was just
    // given, as a flexible grid's does.
    SetChildrenAlongAxis(RectAxis::Horizontal);
    SetChildrenAlongAxis(RectAxis::Vertical);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(RectAxis axis) {
    int a = static_cast<int>(axis);
    float size = rectTransform()->rect().size()[a];
    bool control = m_childControl[a];
    float alignment = AlignmentOnAxis(axis);
    const std::vector<RectTransform*>& children = rectChildren();
    const std::size_t count = children.size();
    // Reversed groups place their last child first.
    auto childAt = [&](std::size_t i) { return children[m_reverse ? count - 1 - i : i]; };

    if (!IsMainAxis(axis)) {
        float inner = size - (axis == RectAxis::Horizontal ? padding().horizontal() : padding().vertical());
        for (std::size_t i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            Sizes s = ChildSizes(*child, axis);
            // With 200 inside the padding and a preferred size of 80, a child gets 80, or the full
            // 200 if it is flexible. A min above 200 wins and overflows.
            float space = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            float start = StartOffset(axis, space);
            if (control) {
                SetChildAlongAxis(*child, axis, start, space);
            } else {
                // The child keeps its own size and is only aligned in its slot: 40 in a slot of
                // 100 at alignment 0.5 starts 30 in.
                float inCell = (space - child->sizeDelta()[a]) * alignment;
                SetChildAlongAxis(*child, axis, start + inCell);
            }
        }
        return;
    }

    Sizes total = Totals(axis, children);
    float position = axis == RectAxis::Horizontal ? padding().left : padding().top;
    float flexMultiplier = 0.0f;
    float surplus = size - total.preferred;
    // Surplus is shared by flexible weight: 60 spare over weights 1 and 2 is 20 per unit, adding
    // 20 and 40. If no child is flexible, it moves the whole block by the alignment instead.
    if (surplus > 0) {
        if (total.flexible == 0)
            position = StartOffset(axis, total.preferred - (axis == RectAxis::Horizontal ? padding().horizontal()
                                                                                        : padding().vertical()));
        else
            flexMultiplier = surplus / total.flexible;
    }
    // Short of room for the preferred sizes, children shrink toward their min sizes together.
    float minToPreferred = 0.0f;
    // A size of 150 between min 100 and preferred 200 gives 0.5, so a child with min 20 and
    // preferred 60 gets 40. Equal totals skip the division by zero, and a size below min clamps to
    // 0, leaving children at min.
    if (total.min != total.preferred) minToPreferred = Clamp01((size - total.min) / (total.preferred - total.min));
    for (std::size_t i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        Sizes s = ChildSizes(*child, axis);
        float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            float inCell = (childSize - child->sizeDelta()[a]) * alignment;
            SetChildAlongAxis(*child, axis, position + inCell);
        }
        // Advances by the slot, not the child's own size, so an uncontrolled child still takes up
        // its share of the surplus.
        position += childSize + m_spacing;
    }
}

}  // namespace varno::engine
