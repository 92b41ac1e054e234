#pragma once
// PositiveFilling: candy in the filling's colours. The first contact adds one layer made
// from this filling; every contact starts a growth step.
#include "game/stick/Filling.h"

namespace zaffle {

class PositiveFilling final : public Filling {
public:
    bool WasFirstCollision() const { return m_wasFirstCollision; }

    void OnCottonOnPlatform(CottonController& cottonController) override;
    void OnCottonPlatformExit(CottonController&) override {}

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

private:
    bool m_wasFirstCollision = false;
};

}  // namespace zaffle
