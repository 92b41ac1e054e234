/*
 * Builds a canvas root holding a stretched dimming image and a card with two text lines, then
 * shows or hides the tree through the root's active flag. Show is the entry point and calls Build
 * only while m_root is empty; the destructor and Shown read the same reference and accept an empty
 * one.
 */
#include "engine/window/PauseOverlay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace varno::engine {
namespace {

RectTransform& Place(GameObject& object, Vector2 position, Vector2 size) {
    // The object must carry a RectTransform, as those made by RectTransform::CreateObject do,
    // because the result is dereferenced unchecked.
    RectTransform& rect = *RectTransform::Of(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Text& Line(GameObject& parent, const char* name, std::string text, int size, Vector2 position, Color color) {
    GameObject* object = RectTransform::CreateObject(name, &parent.transform());
    Place(*object, position, {760, 140});
    auto& label = object->AddComponent<Text>(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

// The root is exempt from scene unloading, so it has to be destroyed here; nothing happens if the
// overlay was never shown.
PauseOverlay::~PauseOverlay() {
    if (GameObject* root = m_root.Get()) Destroy(root);
}

void PauseOverlay::Build() {
    GameObject* root = RectTransform::CreateObject("PauseOverlay");
    DontDestroyOnLoad(root);
    root->AddComponent<Canvas>().SetSortingOrder(kSortingOrder);
    auto& scaler = root->AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution(CanvasScaler::DefaultReferenceResolution());
    scaler.SetMatchWidthOrHeight(1.0f);

    GameObject* dim = RectTransform::CreateObject("Dim", &root->transform());
    RectTransform& full = *RectTransform::Of(*dim);
    // Anchors at opposite corners with zero offsets make the dim follow its parent's size.
    full.SetAnchors({0, 0}, {1, 1});
    full.SetOffsetMin({0, 0});
    full.SetOffsetMax({0, 0});
    dim->AddComponent<Image>().SetColor({0.20f, 0.16f, 0.28f, 0.55f});

    GameObject* card = RectTransform::CreateObject("Card", &root->transform());
    Place(*card, {0, 0}, {820, 420});
    card->AddComponent<Image>().SetColor({1.0f, 0.97f, 0.93f, 0.97f});
    // Line boxes are 140 tall and their positions 160 apart (70 and -90), which leaves 20 units
    // between them.
    Line(*card, "Title", "Paused", 110, {0, 70}, {0.45f, 0.36f, 0.55f, 1.0f});
    Line(*card, "Hint", "Esc, Space or a click goes on", 44, {0, -90}, {0.55f, 0.48f, 0.62f, 1.0f});
    m_root = root;
}

void PauseOverlay::Show(bool shown) {
    // Hiding before the first showing builds nothing.
    if (shown && !m_root) Build();
    if (GameObject* root = m_root.Get()) root->SetActive(shown);
}

bool PauseOverlay::Shown() const {
    const GameObject* root = m_root.Get();
    return root && root->activeSelf();
}

}  // namespace varno::engine
