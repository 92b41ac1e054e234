/*
 * Turns a click into onClick, refused while the button isn't interactable.
 */
#include "engine/ui/Button.h"

namespace varno::engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace varno::engine
