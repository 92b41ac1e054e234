/*
 * Gives layout groups their list of placeable children, the padded and aligned start offset, and
 * the call that pins a child to an edge. A group gathers rectChildren, totals their needs, asks
 * StartOffset where to begin, then places each with SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutUtility.h"

namespace varno::engine {

// The returned list is the group's one buffer, so another call on the same group refills it under
// anyone still iterating.
const std::vector<RectTransform*>& LayoutGroup::rectChildren() const {
    m_rectChildren.clear();
    const Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        RectTransform* child = RectTransform::Of(self.GetChild(i).gameObject());
        if (child && !LayoutUtility::IgnoresLayout(*child)) m_rectChildren.push_back(child);
    }
    return m_rectChildren;
}

float LayoutGroup::AlignmentOnAxis(RectAxis axis) const {
    int a = static_cast<int>(m_childAlignment);
    // Anchors are numbered row by row, three to a row: value 5 gives 5 % 3 = 2, so 1.0 across, and
    // 5 / 3 = 1, so 0.5 down.
    return axis == RectAxis::Horizontal ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(RectAxis axis, float requiredSpace) const {
    bool horizontal = axis == RectAxis::Horizontal;
    float required = requiredSpace + (horizontal ? m_padding.horizontal() : m_padding.vertical());
    RectTransform* rt = rectTransform();
    float available = rt ? rt->rect().size()[static_cast<int>(axis)] : 0.0f;
    // Negative when the children do not fit; centred children then overflow both ends equally.
    float surplus = available - required;
    return (horizontal ? m_padding.left : m_padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == RectAxis::Horizontal ? RectEdge::Left : RectEdge::Top, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float position) {
    SetChildAlongAxis(child, axis, position, child.sizeDelta()[static_cast<int>(axis)]);
}

}  // namespace varno::engine
