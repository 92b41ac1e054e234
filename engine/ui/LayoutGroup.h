#pragma once
// LayoutGroup: the base of components that place their active children (those without an
// ignoring LayoutElement) inside their rectangle less padding, aligned by childAlignment.
// Subclasses say how much room the children need and where each one goes.
#include "engine/scene/ChangeStamp.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <vector>

namespace varno::engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public LayoutController {
public:
    const RectOffset& padding() const { return m_padding; }
    void SetPadding(const RectOffset& padding) { ChangeStamp::Assign(m_padding, padding); }
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { ChangeStamp::Assign(m_childAlignment, alignment); }

    // The room the children need on an axis, padding included.
    virtual float GetMinSize(RectAxis axis) const = 0;
    virtual float GetPreferredSize(RectAxis axis) const = 0;
    virtual float GetFlexibleSize(RectAxis axis) const = 0;

    int LayoutPass() const override { return 1; }

    // The children it places, in sibling order: the group's own list, refreshed by each
    // call, so a layout pass allocates nothing once it has run.
    const std::vector<RectTransform*>& rectChildren() const;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    // 0, 0.5 or 1: where along the axis the alignment puts spare room's share (0 = left/top).
    float AlignmentOnAxis(RectAxis axis) const;
    // Where children needing `requiredSpace` (padding excluded) start, from the left or top edge.
    float StartOffset(RectAxis axis, float requiredSpace) const;
    // Places a child `position` from the left (or top) edge of this rectangle, `size` long.
    static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float position, float size);
    // The same, keeping the child's size.
    static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float position);

private:
    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    mutable std::vector<RectTransform*> m_rectChildren;
};

}  // namespace varno::engine
