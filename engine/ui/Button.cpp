#include "engine/ui/Button.h"

#include "engine/debug/Log.h"

namespace varno::engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    SafeInvoke("Button onClick", [&] { onClick.Invoke(); });
    return true;
}

}  // namespace varno::engine
