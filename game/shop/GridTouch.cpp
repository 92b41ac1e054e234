/*
 * Forwards presses and drags on the shop grid to its scroll view, and turns a release close to the
 * press into a click on the cell under it.
 */
#include "game/shop/GridTouch.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/shop/CustomShopElement.h"

#include <glm/geometric.hpp>

namespace zaffle {

void GridTouch::OnPointerDown(const engine::PointerEventData& pointer) {
    if (engine::ScrollRect* scroll = m_scroll.Get(); scroll && scroll->AcceptsPointer()) scroll->OnPointerDown(pointer);
}

void GridTouch::OnPointerDrag(const engine::PointerEventData& pointer) {
    if (engine::ScrollRect* scroll = m_scroll.Get(); scroll && scroll->AcceptsPointer()) scroll->OnPointerDrag(pointer);
}

void GridTouch::OnPointerClick(const engine::PointerEventData& pointer) {
    // Measured in a straight line: a release 7 right and 7 up is about 9.9 away and counts as a
    // tap, while 10 and 10 is about 14.1 and does not.
    if (glm::length(pointer.position - pointer.pressPosition) > kTapSlop) return;
    for (CustomShopElement* cell : gameObject().GetComponentsInChildren<CustomShopElement>()) {
        engine::Button* area = cell->m_activeButton;
        auto* rect = area ? engine::RectTransform::Of(area->gameObject()) : nullptr;
        // An inactive tap area is passed over, and the first match ends the search, so one tap
        // clicks at most one cell.
        if (rect && area->gameObject().activeInHierarchy() && rect->ContainsScreenPoint(pointer.position)) {
            area->Click();
            return;
        }
    }
}

}  // namespace zaffle
