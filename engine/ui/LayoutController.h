#pragma once
// LayoutController: a component that sets rectangle sizes or positions from layout rules
// (layout groups place their children, a content size fitter sizes its own object). The
// LayoutRebuilder runs the enabled controllers late in the frame, parents before children.
//
// A controller whose rules read only tracked inputs (rectangles, the hierarchy, active and
// enabled states, components, and its own settings through setters that note changes on
// the ChangeStamp) says so with TracksLayoutInputs, and is then skipped in frames in which
// none of those changed. Controllers that do not (the default) run every frame.
#include "engine/scene/Behaviour.h"

namespace varno::engine {

class RectTransform;

class LayoutController : public Behaviour {
public:
    // Applies the rules now.
    virtual void SetLayout() = 0;
    // Among controllers on the same object, lower passes run first (fitters size the
    // object before its group places the children).
    virtual int LayoutPass() const = 0;
    virtual bool TracksLayoutInputs() const { return false; }

    RectTransform* rectTransform() const;

protected:
    LayoutController() = default;
    LayoutController(const LayoutController& other) : Behaviour(other) {}

    // Overrides must call these.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace varno::engine
