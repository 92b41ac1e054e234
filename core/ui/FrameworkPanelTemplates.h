#pragma once
// Object templates of the framework's own panels (loading panel, notification, confirmation
// and dialogue popups), laid out in the 1080x1920 reference space. Each builder reads its
// settings from the template's values, which the catalogue lays over the defaults below
// from content/ui/panels/*.json.
#include "engine/scene/ObjectTemplate.h"

#include <vector>

namespace varno::engine {
class TemplateRegistry;
}

namespace varno::FrameworkPanelTemplates {

inline constexpr const char* kLoadingPanel = "LoadingPanel";
inline constexpr const char* kNotificationPopup = "NotificationPopupPanel";
inline constexpr const char* kConfirmPopup = "ConfirmPopupPanel";
inline constexpr const char* kDialoguePopup = "DialoguePopupPanel";

std::vector<engine::ObjectTemplate> All();
// Registers the four templates under the names above; names already taken are left alone.
void Register(engine::TemplateRegistry& registry);

}  // namespace varno::FrameworkPanelTemplates
