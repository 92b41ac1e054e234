#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace varno::engine {

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto fit = [&](RectAxis axis, FitMode mode) {
        if (mode == FitMode::Unconstrained) return;
        float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                              : LayoutUtility::GetPreferredSize(*rt, axis);
        rt->SetSizeWithCurrentAnchors(axis, size);
    };
    // Width first: a grid's preferred height depends on how many columns the width holds.
    fit(RectAxis::Horizontal, m_horizontal);
    fit(RectAxis::Vertical, m_vertical);
}

}  // namespace varno::engine
