/*
 * Builds the menu panel's data, with a flag that is true when the state before the menu was a
 * CustomLevelCompleteState.
 */
#include "game/states/CustomMenuState.h"

#include "game/states/CustomLevelCompleteState.h"
#include "gamecore/main/MenuPanelData.h"
#include "gamecore/states/StateRequests.h"

namespace zaffle {

// No previous state gives false, since casting a null pointer yields null.
std::shared_ptr<varno::MenuPanelData> CustomMenuState::CreatePanelData() const {
    return std::make_shared<varno::MenuPanelData>(dynamic_cast<CustomLevelCompleteState*>(GameState->PreviewState()) !=
                                                  nullptr);
}

}  // namespace zaffle
