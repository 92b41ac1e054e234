#pragma once
// What the event system tells the component that handles a pointer: the press and
// release over it and moves while it holds the press. A component takes pointer input by
// implementing IPointerHandler; the event system gives a hit to the nearest handler at or
// above the graphic that was hit.
#include "engine/math/Math.h"

namespace varno::engine {

class Graphic;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};       // screen pixels, origin bottom left
    Vector2 pressPosition{0.0f};  // where the press began
    Graphic* hit = nullptr;       // the graphic under the pointer now, if any
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // A press and a release over the same handler.
    virtual void OnPointerClick(const PointerEventData&) {}
    // Whether the handler takes pointer input now (Selectables: IsInteractable()).
    virtual bool AcceptsPointer() const { return true; }
};

}  // namespace varno::engine
