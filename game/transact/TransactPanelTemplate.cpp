/*
 * Make bundles the default values with the Build function, and Register puts that template in a
 * registry. When Build runs, it creates the root with its TransactPanel and animator, then the
 * curtain child with picture, stripes, hem and CurtainSlide. The animator is made before the slide
 * because the panel and the slide share one pointer to it. Settings absent from the values fall
 * back to the literals here or to the components' own member defaults.
 */
#include "core/ui/PanelBuilder.h"
#include "game/transact/TransactPanelTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/transact/CurtainSlide.h"
#include "game/transact/TransactPanel.h"

#include <algorithm>
#include <string>

namespace zaffle::TransactPanelTemplate {
namespace {

namespace engine = varno::engine;
using namespace varno::panel_builder;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;







engine::Image& Picture(GameObject& object, const Values& values, engine::Color fallback) {
    auto& image = object.AddComponent<engine::Image>(Read<std::string>(values, "sprite", ""));
    image.SetColor(ReadColor(values, fallback));
    return image;
}

// Returns null after logging when the controller cannot be loaded, so the panel is still built;
// TransactPanel::UpdatePanel then skips its triggers.
engine::Animator* AddAnimator(const engine::ObjectTemplate& t, GameObject& root) {
    const std::string path = t.ValueOr<std::string>("m_animatorController", kDefaultAnimator);
    try {
        return &root.AddComponent<engine::Animator>(engine::LoadAnimatorController(engine::ContentPath(path)));
    } catch (const std::exception& e) {
        engine::Log::Error("Animator controller '{}' of panel '{}' not found: {}", path, t.name, e.what());
        return nullptr;
    }
}

// Evenly spread vertical stripes over the whole curtain.
void AddStripes(GameObject& curtain, const Values& values) {
    // A count of 0 skips the loop, so the division by count below never sees zero; 64 caps how
    // many objects one value can create.
    const int count = std::clamp(Read<int>(values, "count", 6), 0, 64);
    const float width = Read<float>(values, "width", 64.0f);
    const engine::Color color = ReadColor(values, engine::Color(1.0f, 0.93f, 0.95f, 1.0f));
    for (int i = 0; i < count; ++i) {
        auto* stripe = GameObject::CreateWith<RectTransform>("Stripe_" + std::to_string(i), &curtain.transform());
        // Centre of column i out of count equal columns: with 6 stripes the first sits at 0.5 / 6
        // = 0.083 of the width and the last at 5.5 / 6 = 0.917.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        // Both anchors share x, so the offsets alone set the width: 64 spans -32 to 32 around the
        // centre at any screen size.
        Rect(*stripe).SetAnchors({x, 0}, {x, 1});
        Rect(*stripe).SetOffsetMin({-width * 0.5f, 0});
        Rect(*stripe).SetOffsetMax({width * 0.5f, 0});
        stripe->AddComponent<engine::Image>().SetColor(color);
    }
}

void AddHem(GameObject& curtain, const Values& values) {
    auto* hem = GameObject::CreateWith<RectTransform>("Hem", &curtain.transform());
    const float height = Read<float>(values, "height", 72.0f);
    Rect(*hem).SetAnchors({0, 0}, {1, 0});
    Rect(*hem).SetOffsetMin({0, 0});
    Rect(*hem).SetOffsetMax({0, height});
    hem->AddComponent<engine::Image>().SetColor(ReadColor(values, engine::Color(0.96f, 0.70f, 0.78f, 1.0f)));
}

GameObject* Build(const engine::ObjectTemplate& t, engine::Transform* parent) {
    GameObject* root = Stretched(t.name, parent);
    auto& panel = root->AddComponent<TransactPanel>();
    panel.m_layerOrder = t.ValueOr<int>("m_layerOrder", panel.m_layerOrder);
    panel.m_animator = AddAnimator(t, *root);

    GameObject* curtain = Stretched("Curtain", &root->transform());
    // Catches every touch while it covers the screen: nothing below may be tapped mid-change.
    Picture(*curtain, Section(t, "m_curtain"), engine::Color(1.0f, 0.85f, 0.89f, 1.0f)).SetRaycastTarget(true);
    AddStripes(*curtain, Section(t, "m_stripes"));
    // Comes after the stripes so that, as a later sibling, it is drawn over their lower ends.
    AddHem(*curtain, Section(t, "m_hem"));

    auto& slide = curtain->AddComponent<CurtainSlide>();
    slide.m_animator = panel.m_animator;
    slide.m_openPosition = ReadVector2(t.values, "m_openPosition", slide.m_openPosition);
    // A name that does not parse leaves the slide's own ease in place.
    if (auto ease = engine::TryParseEase(t.ValueOr<std::string>("m_ease", ""))) slide.m_ease = *ease;
    return root;
}

}  // namespace

varno::engine::ObjectTemplate Make() {
    varno::engine::ObjectTemplate t;
    t.name = kName;
    t.values = {{"m_layerOrder", 40}, {"m_animatorController", kDefaultAnimator}};
    t.build = Build;
    return t;
}

void Register(varno::engine::TemplateRegistry& registry) {
    // A template already held under this name stays, so a repeated call changes nothing.
    if (!registry.Find(kName)) registry.Register(Make());
}

}  // namespace zaffle::TransactPanelTemplate
