#include "core/ui/FrameworkPanelTemplates.h"

#include "core/ui/LoadingPanel.h"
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

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using Values = nlohmann::ordered_json;

constexpr const char* kDefaultAnimator = "ui/animators/UIPanelAnim.json";

Vector2 ReadVector2(const Values& values, const char* key, Vector2 fallback) {
    if (!values.is_object() || !values.contains(key)) return fallback;
    const auto& v = values[key];
    if (!v.is_array() || v.size() != 2) return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

template <typename T>
T Read(const Values& values, const char* key, T fallback) {
    if (!values.is_object() || !values.contains(key)) return fallback;
    try {
        return values[key].get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

const Values& Section(const engine::ObjectTemplate& t, const char* key) {
    static const Values empty = Values::object();
    if (!t.values.is_object() || !t.values.contains(key)) return empty;
    return t.values[key];
}

RectTransform& Rect(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

// A rectangle centred in its parent: "size" and "position" ([x, y]) in reference units.
GameObject* Box(const std::string& name, engine::Transform& parent, const Values& values, Vector2 size,
                Vector2 position) {
    auto* object = GameObject::CreateWith<RectTransform>(name, &parent);
    Rect(*object).SetSizeDelta(ReadVector2(values, "size", size));
    Rect(*object).SetAnchoredPosition(ReadVector2(values, "position", position));
    return object;
}

GameObject* Stretched(const std::string& name, engine::Transform& parent) {
    auto* object = GameObject::CreateWith<RectTransform>(name, &parent);
    Rect(*object).SetAnchors({0, 0}, {1, 1});
    Rect(*object).SetOffsetMin({0, 0});
    Rect(*object).SetOffsetMax({0, 0});
    return object;
}

engine::Color ReadColor(const Values& values, engine::Color fallback) {
    if (!values.is_object() || !values.contains("color")) return fallback;
    const auto& c = values["color"];
    if (!c.is_array() || c.size() != 4) return fallback;
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
}

engine::Image& AddImage(GameObject& object, const Values& values, engine::Color fallback) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(ReadColor(values, fallback));
    return image;
}

engine::Text* Label(const std::string& name, engine::Transform& parent, const Values& values, Vector2 size,
                    Vector2 position, int fontSize) {
    GameObject* object = Box(name, parent, values, size, position);
    auto& text = object->AddComponent<engine::Text>();
    text.SetText(Read<std::string>(values, "text", ""));
    text.SetFontSize(Read<int>(values, "fontSize", fontSize));
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(ReadColor(values, engine::Color(0.1f, 0.1f, 0.1f, 1.0f)));
    return &text;
}

struct LabelledButton {
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
};

LabelledButton MakeButton(const std::string& name, engine::Transform& parent, const Values& values, Vector2 position,
                          const std::string& defaultText) {
    GameObject* object = Box(name, parent, values, {360, 140}, position);
    AddImage(*object, values, engine::Color(0.27f, 0.62f, 0.96f, 1.0f));
    LabelledButton made;
    made.button = &object->AddComponent<engine::Button>();
    Values labelValues = Read<Values>(values, "label", Values::object());
    if (!labelValues.contains("text")) labelValues["text"] = defaultText;
    if (!labelValues.contains("color")) labelValues["color"] = {1.0, 1.0, 1.0, 1.0};
    made.label = Label("Label", object->transform(), labelValues, {340, 120}, {0, 0}, 56);
    return made;
}

// Root of every popup: a full-screen rectangle carrying the panel and its animator.
template <typename TPanel>
TPanel& PanelRoot(const engine::ObjectTemplate& t, engine::Transform* parent, GameObject*& root) {
    root = GameObject::CreateWith<RectTransform>(t.name, parent);
    Rect(*root).SetAnchors({0, 0}, {1, 1});
    Rect(*root).SetOffsetMin({0, 0});
    Rect(*root).SetOffsetMax({0, 0});
    auto& panel = root->AddComponent<TPanel>();
    panel.m_layerOrder = t.ValueOr<int>("m_layerOrder", panel.m_layerOrder);
    return panel;
}

void AddAnimator(const engine::ObjectTemplate& t, GameObject& animated, UIPanel& panel) {
    const std::string path = t.ValueOr<std::string>("m_animatorController", kDefaultAnimator);
    if (path.empty()) return;
    std::shared_ptr<const engine::AnimatorController> controller;
    try {
        controller = engine::LoadAnimatorController(engine::ContentPath(path));
    } catch (const std::exception& e) {
        engine::Log::Error("Animator controller '{}' of panel '{}' not found: {}", path, t.name, e.what());
        return;
    }
    auto& animator = animated.AddComponent<engine::Animator>(controller);
    UIPanelAnimator::Config show;
    UIPanelAnimator::Config hide;
    show.m_speed = t.ValueOr<float>("m_showSpeed", 1.0f);
    hide.m_speed = t.ValueOr<float>("m_hideSpeed", 1.0f);
    show.m_useScale = hide.m_useScale = t.ValueOr<bool>("m_useScale", true);
    panel.m_animators.emplace_back(&animator, show, hide);
}

// A dimmed full-screen background that swallows touches, and the centred window.
GameObject& Window(const engine::ObjectTemplate& t, GameObject& root, Vector2 size) {
    GameObject* dim = Stretched("Dim", root.transform());
    AddImage(*dim, Section(t, "dim"), engine::Color(0, 0, 0, 0.6f));
    GameObject* window = Box("Window", root.transform(), Section(t, "window"), size, {0, 0});
    AddImage(*window, Section(t, "window"), engine::Color(1, 1, 1, 1));
    return *window;
}

engine::ObjectTemplate LoadingTemplate() {
    engine::ObjectTemplate t;
    t.name = kLoadingPanel;
    t.values = {{"m_layerOrder", 100}, {"m_delayBeforeShow", 0.5}, {"m_minShowLoadingDuration", 0.5}};
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        GameObject* root = nullptr;
        auto& panel = PanelRoot<LoadingPanel>(self, parent, root);
        panel.m_delayBeforeShow = self.ValueOr<float>("m_delayBeforeShow", panel.m_delayBeforeShow);
        panel.m_minShowLoadingDuration = self.ValueOr<float>("m_minShowLoadingDuration", panel.m_minShowLoadingDuration);
        GameObject* background = Stretched("Background", root->transform());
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
        AddImage(*window, Section(self, "window"), engine::Color(0.15f, 0.15f, 0.15f, 0.9f));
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
    for (auto& t : All())
        if (!registry.Find(t.name)) registry.Register(std::move(t));
}

}  // namespace varno::FrameworkPanelTemplates
