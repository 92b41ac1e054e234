#pragma once
// RectMask2D: clips its descendants to its rectangle; outside it they are neither drawn
// nor hit (a scroll view's viewport).
#include "engine/scene/Behaviour.h"

#include <memory>

namespace varno::engine {

class RectMask2D : public Behaviour {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask2D>(*this); }
};

}  // namespace varno::engine
