#pragma once
// LayoutController: a component that sets rectangle sizes or positions from layout rules
// (layout groups place their children, a content size fitter sizes its own object). The
// LayoutRebuilder runs every enabled controller once a frame, parents before children.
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

    RectTransform* rectTransform() const;

protected:
    LayoutController() = default;
    LayoutController(const LayoutController& other) : Behaviour(other) {}

    // Overrides must call these.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace varno::engine
