#include "game/states/CustomLevelFailState.h"

#include "core/modules/model/User.h"

namespace zaffle {

void CustomLevelFailState::OnReturnToMenu() {
    if (IsGoingToMenu()) return;
    // The next start replays this level from its first sublevel.
    UserProfile->Data().CurrentSubLevel.SetValue(0);
    UserProfile->Save();
    ReturnToMenuThroughInterstitial(kInterstitialPlacement);
}

}  // namespace zaffle
