#pragma once
// NegativeFilling: an obstacle that shrinks the candy while it is dipped into it. The water
// and the fan are its variants.
#include "game/stick/Filling.h"

namespace zaffle {

class NegativeFilling : public Filling {
public:
    void OnCottonOnPlatform(CottonController& cottonController) override;
    void OnCottonPlatformExit(CottonController&) override {}

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }
};

}  // namespace zaffle
