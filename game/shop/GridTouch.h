#pragma once
// GridTouch: on the viewport of the shop's paged grid. The interface gives a press to the
// nearest pointer handler above what was hit, and a cell's tap area would take it, so the
// grid could not be swiped over its cells. The cells' tap areas therefore catch no pointer;
// this component takes every press on the grid, hands the drag to the scroll view (the
// swipe follows the finger), and a press released about where it began (a tap) clicks the
// tap area of the cell under it, which decides whether that cell may be tapped.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace varno::engine {
class ScrollRect;
}

namespace zaffle {

namespace engine = varno::engine;

class GridTouch final : public engine::Behaviour, public engine::IPointerHandler {
public:
    // A release farther than this (in screen pixels) from the press is a swipe, not a tap.
    static constexpr float kTapSlop = 12.0f;

    // Template setting.
    engine::Ref<engine::ScrollRect> m_scroll;

    void OnPointerDown(const engine::PointerEventData& pointer) override;
    void OnPointerDrag(const engine::PointerEventData& pointer) override;
    void OnPointerClick(const engine::PointerEventData& pointer) override;
};

}  // namespace zaffle
