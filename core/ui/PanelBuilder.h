/*
 * Turns a template's JSON values into UI objects. PanelRoot comes first, since it creates the root
 * that the other objects hang from; Section then picks the part of the values for one child, and
 * Box, Stretched, Label or MakeButton creates it. The small readers check the shape of a value
 * before using it and give back the caller's fallback when it does not fit, so a wrong size or
 * colour in a layout file leaves the default in place. The helpers return pointers or references
 * to what they made, which the builder stores in the panel.
 */
#pragma once
// Building blocks of panel templates: rectangles, images, labels, buttons, the panel root and
// its show and hide animator, each read from a template's values with a fallback, so that a
// panel's layout in the 1080x1920 reference space lives in content/ui/panels/*.json.
//
//   using namespace varno::panel_builder;
//   GameObject* root = nullptr;
//   auto& panel = PanelRoot<MyPanel>(self, parent, root);
//   panel.m_title = Label("Title", root->transform(), Section(self, "m_title"), {900, 200}, {0, 600}, 96);
#include "core/ui/UIPanel.h"
#include "core/ui/UIPanelAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace varno::panel_builder {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using Values = nlohmann::ordered_json;

// A content path, resolved through ContentPath when the animator is loaded.
inline constexpr const char* kDefaultAnimator = "ui/animators/UIPanelAnim.json";

inline Vector2 ReadVector2(const Values& values, const char* key, Vector2 fallback) {
    // The key is tested first because operator[] on a const JSON object must not be used with a
    // missing key.
    if (!values.is_object() || !values.contains(key)) return fallback;
    const auto& v = values[key];
    // The pair is taken whole or not at all: [900] or [900, "x"] gives the fallback for both
    // coordinates.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

template <typename T>
T Read(const Values& values, const char* key, T fallback) {
    if (!values.is_object() || !values.contains(key)) return fallback;
    // A value of the wrong type makes get throw, for example a string where a number is wanted. It
    // then counts as missing.
    try {
        return values[key].get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

inline const Values& Section(const engine::ObjectTemplate& t, const char* key) {
    // One shared empty object stands in for a missing section, so the function can return a
    // reference in both cases. A reference to a real section points into the template and is valid
    // only while the template's values stay unchanged.
    static const Values empty = Values::object();
    if (!t.values.is_object() || !t.values.contains(key) || !t.values[key].is_object()) return empty;
    return t.values[key];
}

// The cast is not checked. The object must have been made with CreateWith<RectTransform>, as Box,
// Stretched and PanelRoot do.
inline RectTransform& Rect(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

// A rectangle centred in its parent: "size" and "position" ([x, y]) in reference units.
inline GameObject* Box(const std::string& name, engine::Transform& parent, const Values& values, Vector2 size,
                Vector2 position) {
    auto* object = GameObject::CreateWith<RectTransform>(name, &parent);
    Rect(*object).SetSizeDelta(ReadVector2(values, "size", size));
    Rect(*object).SetAnchoredPosition(ReadVector2(values, "position", position));
    return object;
}

// Anchors at the parent's opposite corners with zero offsets make the rectangle cover its parent
// and follow its size.
inline GameObject* Stretched(const std::string& name, engine::Transform* parent) {
    auto* object = GameObject::CreateWith<RectTransform>(name, parent);
    Rect(*object).SetAnchors({0, 0}, {1, 1});
    Rect(*object).SetOffsetMin({0, 0});
    Rect(*object).SetOffsetMax({0, 0});
    return object;
}

inline engine::Color ReadColor(const Values& values, engine::Color fallback) {
    if (!values.is_object() || !values.contains("color")) return fallback;
    const auto& c = values["color"];
    // A colour needs four channels: [1, 0, 0] gives the whole fallback, not red with a default
    // alpha. The numbers are passed on unscaled, in the same range as the fallback colours in
    // code.
    if (!c.is_array() || c.size() != 4) return fallback;
    for (const auto& channel : c)
        if (!channel.is_number()) return fallback;
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
}

inline engine::Image& AddImage(GameObject& object, const Values& values, engine::Color fallback) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(ReadColor(values, fallback));
    return image;
}

// The same values supply the rectangle ("size", "position") and the text ("text", "fontSize",
// "color"). The default colour is near black, made for the white window, so a label on a dark
// surface needs its own.
inline engine::Text* Label(const std::string& name, engine::Transform& parent, const Values& values, Vector2 size,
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

inline LabelledButton MakeButton(const std::string& name, engine::Transform& parent, const Values& values, Vector2 position,
                          const std::string& defaultText) {
    GameObject* object = Box(name, parent, values, {360, 140}, position);
    AddImage(*object, values, engine::Color(0.27f, 0.62f, 0.96f, 1.0f));
    LabelledButton made;
    made.button = &object->AddComponent<engine::Button>();
    // A copy, because the defaults below are added to it and the template's values are const. The
    // label has its own nested section, so the button's "size" and "color" do not reach its text.
    Values labelValues = Read<Values>(values, "label", Values::object());
    if (!labelValues.contains("text")) labelValues["text"] = defaultText;
    if (!labelValues.contains("color")) labelValues["color"] = {1.0, 1.0, 1.0, 1.0};
    // The label's 340x120 box leaves a margin of 10 units on each side of a 360x140 button. A
    // "size" given for the button does not resize the label.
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
    // The component's own m_layerOrder is the fallback, so a template without the key leaves it as
    // the class set it.
    panel.m_layerOrder = t.ValueOr<int>("m_layerOrder", panel.m_layerOrder);
    return panel;
}

// The panel's show and hide animator from "m_animatorController" (`defaultPath` when the
// template names none; an empty path means no animator).
inline void AddAnimator(const engine::ObjectTemplate& t, GameObject& animated, UIPanel& panel,
                        const std::string& defaultPath = kDefaultAnimator, bool defaultUseScale = true) {
    const std::string path = t.ValueOr<std::string>("m_animatorController", defaultPath);
    if (path.empty()) return;
    std::shared_ptr<const engine::AnimatorController> controller;
    // A controller that fails to load costs the panel its animation, not its existence: the error
    // is logged and the builder goes on without an entry in m_animators.
    try {
        controller = engine::LoadAnimatorController(engine::ContentPath(path));
    } catch (const std::exception& e) {
        engine::Log::Error("Animator controller '{}' of panel '{}' not found: {}", path, t.name, e.what());
        return;
    }
    // The component is added after the load has succeeded, so a failed load leaves no Animator on
    // the object.
    auto& animator = animated.AddComponent<engine::Animator>(controller);
    UIPanelAnimator::Config show;
    UIPanelAnimator::Config hide;
    show.m_speed = t.ValueOr<float>("m_showSpeed", 1.0f);
    hide.m_speed = t.ValueOr<float>("m_hideSpeed", 1.0f);
    // Show and hide have separate speeds but share the scale setting.
    show.m_useScale = hide.m_useScale = t.ValueOr<bool>("m_useScale", defaultUseScale);
    panel.m_animators.emplace_back(&animator, show, hide);
}

// A dimmed full-screen background that swallows touches, and the centred window.
inline GameObject& Window(const engine::ObjectTemplate& t, GameObject& root, Vector2 size) {
    GameObject* dim = Stretched("Dim", &root.transform());
    AddImage(*dim, Section(t, "dim"), engine::Color(0, 0, 0, 0.6f));
    GameObject* window = Box("Window", root.transform(), Section(t, "window"), size, {0, 0});
    AddImage(*window, Section(t, "window"), engine::Color(1, 1, 1, 1));
    // The window is returned, not the dim, so children added by the caller are placed from the
    // window's centre.
    return *window;
}

}  // namespace varno::panel_builder
