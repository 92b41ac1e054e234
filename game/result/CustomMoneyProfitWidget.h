#pragma once
// CustomMoneyProfitWidget: the game's coins multiplier widget. It pays as the framework's
// widget does, but what leaves the result screen (a replay, or the close once the coins have
// landed) happens behind the curtain: it closes the curtain first and goes on a second later.
// The coins' landing in the counter is heard.
#include "game/audio/SoundPlayer.h"
#include "gamecore/result/MoneyProfitWidget.h"

namespace zaffle {

class CustomMoneyProfitWidget : public varno::MoneyProfitWidget {
public:
    void Inject(varno::engine::DiContainer& container) override;
    void OnReplayClicked() override;
    void OnCoinsAnimEnded() override;

private:
    SoundPlayer m_sounds;
};

}  // namespace zaffle
