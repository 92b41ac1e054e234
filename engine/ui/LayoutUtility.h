#pragma once
// The sizes a rectangle asks of its layout group, gathered from its layout sources: a
// LayoutElement (which wins where it sets a value) and a layout group on the object
// (which asks for room for its own children). Unset sizes are 0.
#include "engine/ui/RectTransform.h"

namespace varno::engine {

struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, RectAxis axis);
    // At least the min size.
    static float GetPreferredSize(const RectTransform& rect, RectAxis axis);
    static float GetFlexibleSize(const RectTransform& rect, RectAxis axis);
    // Whether a layout group leaves this child out (inactive or ignoreLayout).
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace varno::engine
