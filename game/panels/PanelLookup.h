#pragma once
// The panel identifier of a class by its full name, for panels the game shows but does not
// own (the coins counter, the curtain): a class missing from the panel table is logged as
// an error and answered with none, so a content mistake costs that panel, not the frame.
#include <optional>
#include <string>

namespace varno {
class UIManager;
}

namespace zaffle {

std::optional<std::string> TryGuidOf(const varno::UIManager& uiManager, const std::string& fullName);

}  // namespace zaffle
