/*
 * Builds the coins panel's object tree from template values and wires the parts into the
 * CoinsPanel component. Each setting has a fallback at the place where it is read, so a template
 * with few values still gives a working panel. Build creates the row first and the flying layer
 * after it, then the pool over the hidden prototype and last the flight strategy. A strategy that
 * cannot be made is logged and replaced by a default one, so it does not stop the panel from being
 * built.
 */
#include "core/ui/PanelBuilder.h"
#include "core/modules/coins/CoinsPanelTemplate.h"

#include "core/modules/coins/CoinsPanel.h"
#include "core/modules/coins/FlyMultipleItemLogic.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/assets/ContentPaths.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace varno::CoinsPanelTemplate {

namespace {

using namespace panel_builder;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Shared by the icon and the flying prototype, so both treat their settings alike; `size` is only
// the fallback for a missing "size". The aspect is preserved so that a size that is not square
// does not stretch the coin, and raycasts are off so that coins passing over other controls do not
// take their touches.
engine::Image& CoinImage(GameObject& object, const Values& values, Vector2 size) {
    Rect(object).SetSizeDelta(ReadVector2(values, "size", size));
    auto& image = object.AddComponent<engine::Image>(Read<std::string>(values, "sprite", "coin"));
    image.SetColor(ReadColor(values, engine::Color(1, 1, 1, 1)));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// The strategy named by the template: a shared resource by name, or one made for this panel.
std::shared_ptr<FlyItemLogic> MakeFlyItemLogic(const engine::ObjectTemplate& t) {
    // The object check comes first because the values may hold something else. An absent member
    // and an explicit null both reach the default strategy without an error in the log.
    const Values* value = t.values.is_object() && t.values.contains("m_flyItemLogic") ? &t.values["m_flyItemLogic"]
                                                                                       : nullptr;
    // Standard exceptions from loading or creating the strategy end in the log, so a bad setting
    // costs the panel its custom flight and not its existence.
    try {
        if (value && value->is_string()) {
            auto logic = engine::Resources::Load<FlyItemLogic>(value->get<std::string>());
            if (logic) return logic;
            engine::Log::Error("Coins panel '{}': no fly item logic resource '{}'", t.name, value->get<std::string>());
        } else if (value && value->is_object() && value->contains("$type") && (*value)["$type"].is_string()) {
            const std::string type = (*value)["$type"].get<std::string>();
            // The factory can create other kinds of asset too; the cast turns one that is not a
            // flight strategy into null, which is reported below.
            auto logic = std::dynamic_pointer_cast<FlyItemLogic>(
                engine::ConfigAssetFactory::Global().Create(type, type, *value));
            if (logic) return logic;
            engine::Log::Error("Coins panel '{}': '{}' is not a fly item logic", t.name, type);
        } else if (value && !value->is_null()) {
            engine::Log::Error("Coins panel '{}': m_flyItemLogic must be a resource name or an object with \"$type\"",
                               t.name);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Coins panel '{}': cannot make its fly item logic: {}", t.name, e.what());
    }
    // Reached by each path that found no usable strategy, so the result is never null and a panel
    // built here starts out able to fly coins.
    return std::make_shared<FlyMultipleItemLogic>();
}

GameObject* Build(const engine::ObjectTemplate& t, engine::Transform* parent) {
    GameObject* root = Stretched(t.name, parent);
    auto& panel = root->AddComponent<CoinsPanel>();
    panel.m_layerOrder = t.ValueOr<int>("m_layerOrder", panel.m_layerOrder);
    panel.m_defaultFormat = t.ValueOr<std::string>("m_defaultFormat", panel.m_defaultFormat);

    // The row: icon and counter side by side, hanging from the top edge.
    const Values& contentValues = Section(t, "m_content");
    auto* content = GameObject::CreateWith<RectTransform>("Content", &root->transform());
    RectTransform& contentRect = Rect(*content);
    // Anchor and pivot both sit at the top centre, so the position places the row's top edge. With
    // the fallbacks, y = -80 and a height of 140 make the row span from 80 to 220 units below the
    // parent's top.
    contentRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetSizeDelta(ReadVector2(contentValues, "size", {560, 140}));
    contentRect.SetAnchoredPosition(ReadVector2(contentValues, "position", {0, -80}));
    // A soft pill behind the row keeps the counter readable over the sky and the track.
    if (contentValues.contains("color")) {
        auto& pill = AddImage(*content, contentValues, engine::Color(1, 1, 1, 0.85f));
        pill.SetRaycastTarget(false);
    }
    auto& row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(Read<float>(contentValues, "spacing", 24.0f));
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The layout only positions the children and leaves their sizes alone. With the fallback sizes
    // the icon, spacing and counter take 120 + 24 + 400 = 544 of the row's 560 units, and centring
    // leaves 8 on each side.
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    panel.m_contentRectTransform = &contentRect;
    panel.m_contentLayoutGroup = &row;

    auto* icon = GameObject::CreateWith<RectTransform>("CoinIcon", &content->transform());
    CoinImage(*icon, Section(t, "m_targetTag"), {120, 120});
    panel.m_targetTag = &icon->transform();

    const Values& valueValues = Section(t, "m_coinsValue");
    auto* counter = GameObject::CreateWith<RectTransform>("CoinsValue", &content->transform());
    Rect(*counter).SetSizeDelta(ReadVector2(valueValues, "size", {400, 120}));
    auto& text = counter->AddComponent<engine::Text>();
    text.SetFontSize(Read<int>(valueValues, "fontSize", 80));
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    text.SetColor(ReadColor(valueValues, engine::Color(1, 1, 1, 1)));
    text.SetRaycastTarget(false);
    panel.m_coinsValue = &text;

    // Flying coins are drawn over the row: their layer comes after it.
    GameObject* flying = Stretched("FlyingCoins", &root->transform());
    auto* prototype = GameObject::CreateWith<RectTransform>("CoinPrototype", &flying->transform());
    CoinImage(*prototype, Section(t, "m_coinPrototype"), {90, 90});
    // The prototype serves only as the pool's model, so it is switched off to keep a stray coin
    // from showing in the layer.
    prototype->SetActive(false);
    panel.m_coinPool = std::make_shared<TransformPool>(prototype->transform());

    panel.m_flyItemLogic = MakeFlyItemLogic(t);
    AddAnimator(t, *root, panel, "", false);
    return root;
}

}  // namespace

engine::ObjectTemplate Make() {
    engine::ObjectTemplate t;
    t.name = kName;
    // These two values take the place of the component's own defaults; sizes, colours and the
    // strategy are left to the fallbacks in Build.
    t.values = {{"m_layerOrder", 20}, {"m_defaultFormat", "0.00"}};
    t.build = Build;
    return t;
}

void Register(engine::TemplateRegistry& registry) {
    if (!registry.Find(kName)) registry.Register(Make());
}

}  // namespace varno::CoinsPanelTemplate
