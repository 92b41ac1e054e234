/*
 * Answers what a rectangle asks of its layout group, reading its LayoutElements first and its own
 * layout group second. The public getters clamp what Gather finds, so callers never see the
 * negative "not set" value.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

namespace varno::engine {
namespace {

enum class Kind { Min, Preferred, Flexible };

// A LayoutElement's value where it sets one, else the layout group's, else 0.
float Gather(const RectTransform& rect, RectAxis axis, Kind kind) {
    const GameObject& go = rect.gameObject();
    float fromElement = -1.0f;
    // With several elements the largest value wins, and -1 survives only if none sets one.
    for (LayoutElement* e : go.GetComponents<LayoutElement>()) {
        if (!e->enabled() || e->ignoreLayout()) continue;
        float v = kind == Kind::Min ? e->minSize(axis)
                  : kind == Kind::Preferred ? e->preferredSize(axis) : e->flexibleSize(axis);
        fromElement = std::max(fromElement, v);
    }
    // Zero counts as set, so an element can silence the group's own request.
    if (fromElement >= 0.0f) return fromElement;
    for (LayoutGroup* g : go.GetComponents<LayoutGroup>()) {
        if (!g->enabled()) continue;
        // The first enabled group answers alone; later ones are not consulted.
        return kind == Kind::Min ? g->GetMinSize(axis)
               : kind == Kind::Preferred ? g->GetPreferredSize(axis) : g->GetFlexibleSize(axis);
    }
    return 0.0f;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, RectAxis axis) {
    return std::max(Gather(rect, axis, Kind::Min), 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectAxis axis) {
    // A preferred size of 50 with a min size of 80 yields 80, so squeezing from preferred toward
    // min never grows a child.
    return std::max(Gather(rect, axis, Kind::Preferred), GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectAxis axis) {
    return std::max(Gather(rect, axis, Kind::Flexible), 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    if (!rect.gameObject().activeInHierarchy() || rect.IsDestroying()) return true;
    for (LayoutElement* e : rect.gameObject().GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout()) return true;
    return false;
}

}  // namespace varno::engine
