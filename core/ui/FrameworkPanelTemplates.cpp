/*
 * Builds the object trees of the four framework panels in code, with sizes, colours and texts that
 * the template's values may replace. A template function sets a name, some default values and a
 * build callback; the callback creates the panel root, adds the children and stores pointers to
 * them in the panel's public fields. The panel classes later write texts and take clicks through
 * those pointers, and they skip one that is still null.
 */
#include "core/ui/FrameworkPanelTemplates.h"

#include "core/ui/LoadingPanel.h"
#include "core/ui/PanelBuilder.h"
#include "core/ui/MessageBoardPanels.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <map>

namespace varno::FrameworkPanelTemplates {

namespace {

using namespace panel_builder;
using engine::GameObject;

engine::ObjectTemplate LoadingTemplate() {
    engine::ObjectTemplate t;
    t.name = kLoadingPanel;
    // The two durations repeat the member initialisers of LoadingPanel, which remain the last
    // fallback if a key is missing from the values.
    t.values = {{"m_layerOrder", 100}, {"m_delayBeforeShow", 0.5}, {"m_minShowLoadingDuration", 0.5}};
    // The callback captures nothing and reads its settings from self: t is a local of this
    // function, and the callback runs after the function has returned.
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        GameObject* root = nullptr;
        auto& panel = PanelRoot<LoadingPanel>(self, parent, root);
        panel.m_delayBeforeShow = self.ValueOr<float>("m_delayBeforeShow", panel.m_delayBeforeShow);
        panel.m_minShowLoadingDuration = self.ValueOr<float>("m_minShowLoadingDuration", panel.m_minShowLoadingDuration);
        GameObject* background = Stretched("Background", &root->transform());
        panel.m_bgImage = &AddImage(*background, Section(self, "m_bgImage"), engine::Color(0, 0, 0, 0.7f));
        GameObject* spinner = Box("Spinner", root->transform(), Section(self, "m_loadingTransform"), {160, 160}, {0, 0});
        AddImage(*spinner, Section(self, "m_loadingTransform"), engine::Color(1, 1, 1, 1));
        panel.m_loadingTransform = &spinner->transform();
        return root;
    };
    return t;
}

engine::ObjectTemplate NotificationTemplate() {
    engine::ObjectTemplate t;
    t.name = kNotificationPopup;
    t.values = {{"m_layerOrder", 50}};
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        GameObject* root = nullptr;
        auto& panel = PanelRoot<NotificationPopupPanel>(self, parent, root);
        // A strip near the top that lets touches through to the screen below.
        GameObject* window = Box("Window", root->transform(), Section(self, "window"), {960, 220}, {0, 700});
        // With the defaults the strip spans y 590 to 810 above the centre, 150 units short of the
        // top edge at 960, with 60 units free on either side.
        AddImage(*window, Section(self, "window"), engine::Color(0.15f, 0.15f, 0.15f, 0.9f));
        // This is a copy, since Section returns a const reference into the template and the colour
        // added next must not end up there. White is set because Label falls back to near black,
        // which is hard to read on the dark strip.
        Values message = Section(self, "m_message");
        if (!message.contains("color")) message["color"] = {1.0, 1.0, 1.0, 1.0};
        panel.m_message = Label("Message", window->transform(), message, {900, 180}, {0, 0}, 52);
        AddAnimator(self, *root, panel);
        return root;
    };
    return t;
}

engine::ObjectTemplate ConfirmTemplate() {
    engine::ObjectTemplate t;
    t.name = kConfirmPopup;
    t.values = {{"m_layerOrder", 60}};
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        GameObject* root = nullptr;
        auto& panel = PanelRoot<ConfirmPopupPanel>(self, parent, root);
        GameObject& window = Window(self, *root, {900, 620});
        panel.m_message = Label("Message", window.transform(), Section(self, "m_message"), {820, 340}, {0, 90}, 52);
        // The button spans y -270 to -130, which is 50 units under the message and 40 above the
        // window's lower edge at -310. ConfirmPopupPanel::Awake keeps this text as the label for a
        // button of type None.
        LabelledButton button = MakeButton("Button", window.transform(), Section(self, "m_button"), {0, -200}, "OK");
        panel.m_button = button.button;
        panel.m_buttonName = button.label;
        AddAnimator(self, *root, panel);
        return root;
    };
    return t;
}

engine::ObjectTemplate DialogueTemplate() {
    engine::ObjectTemplate t;
    t.name = kDialoguePopup;
    t.values = {{"m_layerOrder", 60}};
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        GameObject* root = nullptr;
        auto& panel = PanelRoot<DialoguePopupPanel>(self, parent, root);
        GameObject& window = Window(self, *root, {900, 620});
        panel.m_message = Label("Message", window.transform(), Section(self, "m_message"), {820, 340}, {0, 90}, 52);
        // Buttons 360 wide centred at -200 and 200 leave a gap of 40 units between them, from -20
        // to 20.
        LabelledButton confirm =
            MakeButton("ConfirmButton", window.transform(), Section(self, "m_confirmButton"), {-200, -200}, "Yes");
        LabelledButton decline =
            MakeButton("DeclineButton", window.transform(), Section(self, "m_declineButton"), {200, -200}, "No");
        panel.m_confirmButton = confirm.button;
        panel.m_confirmButtonName = confirm.label;
        panel.m_declineButton = decline.button;
        panel.m_declineButtonName = decline.label;
        AddAnimator(self, *root, panel);
        return root;
    };
    return t;
}

}  // namespace

std::vector<engine::ObjectTemplate> All() {
    return {LoadingTemplate(), NotificationTemplate(), ConfirmTemplate(), DialogueTemplate()};
}

void Register(engine::TemplateRegistry& registry) {
    // All() builds a new vector for this loop, so its elements can be moved into the registry.
    for (auto& t : All())
        if (!registry.Find(t.name)) registry.Register(std::move(t));
}

}  // namespace varno::FrameworkPanelTemplates
