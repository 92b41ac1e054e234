#pragma once
// The one way the game opens and closes the curtain over level changes:
//
//   SetTransactPanelOpen(uiManager, false, [this] { LoadNextLevel(); });  // close, then load
//   SetTransactPanelOpen(uiManager, true);                                // open
//
// When the transact panel is on screen its data is replaced at once (its curtain plays
// towards the new state); otherwise the panel is shown, instantly, with that data.
// `onComplete`, when given, runs kTransactContinuationDelay seconds later whether or not the
// curtain has finished moving by then; nothing cancels it.
#include <functional>

namespace varno {
class UIManager;
}

namespace zaffle {

// Long enough for the curtain's clip to finish, so what follows happens behind it.
inline constexpr float kTransactContinuationDelay = 1.0f;

void SetTransactPanelOpen(varno::UIManager& uiManager, bool isOpen, std::function<void()> onComplete = {});

}  // namespace zaffle
