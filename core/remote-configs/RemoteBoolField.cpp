/*
 * Trims the text, then accepts just the two words in any letter case; "1", "yes" or an empty text
 * yield nullopt.
 */
#include "core/remote-configs/RemoteBoolField.h"

#include "core/remote-configs/RemoteText.h"

namespace varno {

std::optional<bool> RemoteBoolField::Parse(const std::string& text) const {
    auto trimmed = remote_text::TrimWhiteAndNull(text);
    if (remote_text::EqualsIgnoreCase(trimmed, "true")) return true;
    if (remote_text::EqualsIgnoreCase(trimmed, "false")) return false;
    return std::nullopt;
}

}  // namespace varno
