/*
 * Builds the ad panel's object tree in code and registers it as a template. Register stores what
 * Make returns and ties the panel's class name to its GUID; when the template is built, Build
 * creates the root, the screen and the two banner strips and hands their parts to the AdPanel
 * component. The template's values are read section by section, with the defaults here filling the
 * gaps. The screen and both strips are left inactive, to be switched on later.
 */
#include "game/ads/AdPanelTemplate.h"

#include "core/ui/PanelBuilder.h"
#include "core/ui/UIPanels.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/ads/AdPanel.h"

namespace zaffle::AdPanelTemplate {
namespace {

namespace engine = varno::engine;
using namespace varno::panel_builder;
using engine::Color;

GameObject* Strip(const std::string& name, engine::Transform& parent, const Values& values, bool top) {
    GameObject* strip = GameObject::CreateWith<RectTransform>(name, &parent);
    const float height = Read<float>(values, "height", 150.0f);
    // Both anchors lie on the same edge and span its full width, so the strip follows the parent's
    // width while its height comes from the offsets alone.
    Rect(*strip).SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    // With the default height of 150 the top strip reaches from -150 to 0 at the upper edge, the
    // bottom one from 0 to 150 at the lower edge.
    Rect(*strip).SetOffsetMin({0, top ? -height : 0});
    Rect(*strip).SetOffsetMax({0, top ? 0 : height});
    AddImage(*strip, values, Color(0.80f, 0.90f, 1.0f, 1.0f));
    Values label = Read<Values>(values, "label", Values::object());
    if (!label.contains("text")) label["text"] = "Your banner here";
    Label("Label", strip->transform(), label, {1000, height}, {0, 0}, 52);
    strip->SetActive(false);
    return strip;
}

GameObject* Build(const engine::ObjectTemplate& t, engine::Transform* parent) {
    GameObject* root = nullptr;
    auto& panel = PanelRoot<AdPanel>(t, parent, root);

    GameObject* screen = Stretched("Screen", &root->transform());
    AddImage(*screen, Section(t, "m_screen"), Color(1.0f, 0.94f, 0.96f, 0.97f)).SetRaycastTarget(true);
    panel.m_screen = screen;

    GameObject* card = Box("Card", screen->transform(), Section(t, "m_card"), {900, 1100}, {0, 60});
    AddImage(*card, Section(t, "m_card"), Color(1.0f, 0.85f, 0.89f, 1.0f));
    panel.m_adButton = &card->AddComponent<engine::Button>();
    Values title = Section(t, "m_title");
    if (!title.contains("text")) title["text"] = "Advertisement";
    panel.m_title = Label("Title", card->transform(), title, {820, 160}, {0, 380}, 80);
    panel.m_countdown = Label("Countdown", card->transform(), Section(t, "m_countdown"), {600, 300}, {0, 40}, 200);

    // The m_progress section is read twice: here for the track's box and below for the fill's
    // image. The track's own colour does not come from it.
    GameObject* track = Box("ProgressTrack", card->transform(), Section(t, "m_progress"), {760, 48}, {0, -360});
    AddImage(*track, Values::object(), Color(1.0f, 1.0f, 1.0f, 0.8f));
    GameObject* fill = Stretched("Progress", &track->transform());
    auto& progress = AddImage(*fill, Section(t, "m_progress"), Color(0.96f, 0.70f, 0.78f, 1.0f));
    progress.SetType(engine::ImageType::Filled);
    progress.SetFillMethod(engine::FillMethod::Horizontal);
    progress.SetFillAmount(0);
    panel.m_progress = &progress;

    Values close = Section(t, "m_close");
    if (!close.contains("size")) close["size"] = {160, 160};
    if (!close.contains("color")) close["color"] = {0.55, 0.45, 0.75, 1.0};
    // A child of the screen and not of the card, so it stays outside the subtree of the clickable
    // ad.
    panel.m_closeButton = MakeButton("Close", screen->transform(), close, {420, 800}, "X").button;

    // Both strips read the same section, so a height or label set there changes the two together.
    panel.m_bannerBottom = Strip("BannerBottom", root->transform(), Section(t, "m_banner"), false);
    panel.m_bannerTop = Strip("BannerTop", root->transform(), Section(t, "m_banner"), true);
    screen->SetActive(false);
    return root;
}

}  // namespace

varno::engine::ObjectTemplate Make() {
    varno::engine::ObjectTemplate t;
    t.name = kName;
    // Over every other panel, the notification and the curtain included: the ad owns the screen.
    t.values = {{"m_layerOrder", 60}};
    t.build = Build;
    return t;
}

void Register(varno::engine::TemplateRegistry& registry) {
    if (!registry.Find(kName)) registry.Register(Make());
    // Assigned on each call, whether or not the template was added above.
    varno::UIPanels::Panels[AdPanel::kFullName] = std::string(kGuid);
}

}  // namespace zaffle::AdPanelTemplate
