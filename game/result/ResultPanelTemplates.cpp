/*
 * Turns template values into the object trees of three panels. Register adds a template per panel,
 * and each template carries a build function that makes the root, the window and the children,
 * then stores pointers to them in the fields of the panel and its widgets. Literal sizes,
 * positions, texts and sprites in the calls are defaults, which the section of the same child can
 * replace. The window has to exist before its contents, and the animator before the motion that
 * looks it up.
 */
#include "game/result/ResultPanelTemplates.h"

#include "core/ui/PanelBuilder.h"
#include "engine/l10n/Localize.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "game/result/CustomLosePanel.h"
#include "game/result/CustomMoneyProfitWidget.h"
#include "game/result/MiddleImageWidget.h"
#include "game/panels/PanelMotion.h"
#include "gamecore/result/CustomResultLevelWidget.h"
#include "gamecore/result/LosePanel.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultTitleWidget.h"
#include "gamecore/result/TimerWidget.h"

namespace zaffle::ResultPanelTemplates {

namespace engine = varno::engine;
using namespace varno::panel_builder;

namespace {

// The popup fades in while its card rises into place, and out again as it sinks.
void AddMotion(GameObject& root) {
    // Does nothing when the root has no Animator, so callers run it after AddAnimator. The card is
    // found by the name "Window", which therefore must not change on its own.
    if (auto* animator = root.GetComponent<engine::Animator>())
        PanelMotion::Attach(root, *animator, root.transform().Find("Window"));
}

// Pastel accents of the result screen.
const engine::Color kMint(0.60f, 0.87f, 0.75f, 1.0f);
const engine::Color kPeach(1.0f, 0.78f, 0.66f, 1.0f);
const engine::Color kLilac(0.78f, 0.72f, 0.95f, 1.0f);
const engine::Color kSky(0.62f, 0.80f, 0.98f, 1.0f);
// The last component is alpha: at 0.5 the dim behind the rays still shows through them.
const engine::Color kRays(1.0f, 0.95f, 0.70f, 0.5f);

// Makes a button with a default colour that content can still override. The label from MakeButton
// is dropped here, so a caller that needs it calls MakeButton itself.
engine::Button* PastelButton(const char* name, engine::Transform& parent, const Values& values, Vector2 position,
                             const char* text, engine::Color color) {
    // A copy, because the section belongs to the template, which may build more than one panel and
    // must not pick up this default.
    Values section = values;
    if (!section.contains("color")) section["color"] = {color.r, color.g, color.b, color.a};
    return MakeButton(name, parent, section, position, text).button;
}

// Gives the children of one variant a common parent, so they can be moved or hidden through a
// single rect.
engine::RectTransform* Group(const char* name, engine::Transform& parent, const Values& values) {
    return &Rect(*Box(name, parent, values, {1000, 700}, {0, 0}));
}

// A small picture beside an amount or on a button (a coin, the video mark); it never
// catches the pointer, so the button under it still does.
void Mark(const char* name, engine::Transform& parent, const Values& values, Vector2 size, Vector2 position,
          const char* sprite) {
    GameObject* mark = Box(name, parent, values, size, position);
    auto& image = AddImage(*mark, values, engine::Color(1, 1, 1, 1));
    // The sprite name passed in is only a fallback; a "sprite" entry in the section wins.
    image.SetSprite(Read<std::string>(values, "sprite", sprite));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
}

// A widget's own object: full width, placed by its section.
template <typename TWidget>
TWidget& WidgetObject(const char* name, engine::Transform& parent, const Values& values, Vector2 size,
                      Vector2 position) {
    return Box(name, parent, values, size, position)->AddComponent<TWidget>();
}

// Here `t` is the whole result panel template, not its "money" section: that section only places
// the widget, while the fields and children below read their entries from the top level.
void BuildMoneyWidget(const engine::ObjectTemplate& t, engine::Transform& parent,
                      CustomMoneyProfitWidget& widget) {
    // The widget's present value serves as the fallback, so a missing key leaves the class's own
    // default in place.
    widget.m_placementPopupName = t.ValueOr<std::string>("m_placementPopupName", widget.m_placementPopupName);
    widget.m_isShortNoMultiplier = t.ValueOr<bool>("m_isShortNoMultiplier", widget.m_isShortNoMultiplier);
    widget.m_isReplayButton = t.ValueOr<bool>("m_isReplayButton", widget.m_isReplayButton);
    const Values& anchor = Section(t, "m_coinsPanelAnchorPosition");
    // Only an array of exactly three is taken; [10, 20], for instance, is ignored and the widget
    // keeps its own anchor.
    if (anchor.is_array() && anchor.size() == 3)
        widget.m_coinsPanelAnchorPosition = {anchor[0].get<float>(), anchor[1].get<float>(), anchor[2].get<float>()};

    widget.m_moneyProfitText = Label("MoneyProfit", parent, Section(t, "m_moneyProfitText"), {600, 140}, {0, 260}, 96);
    Mark("MoneyCoin", parent, Section(t, "m_moneyCoin"), {104, 104}, {-172, 258}, "coin");
    // The caption gets its words from a localisation term rather than a literal, and SetTarget
    // names the Text that receives them. Content can choose another term through "term".
    engine::Text* caption = Label("MoneyCaption", parent, Section(t, "m_moneyCaption"), {600, 60}, {0, 340}, 44);
    caption->gameObject()
        .AddComponent<engine::Localize>(Read<std::string>(Section(t, "m_moneyCaption"), "term", "reward_title"))
        .SetTarget(caption);

    // Children are placed relative to this group, so its section moves the whole offer: raised by
    // 100, the yes button goes from -60 to 40 in the widget's space.
    widget.m_multiplierRectTransform = Group("Multiplier", parent, Section(t, "m_multiplierRectTransform"));
    engine::Transform& offer = *widget.m_multiplierRectTransform;
    widget.m_multiplierProfitText =
        Label("MultiplierProfit", offer, Section(t, "m_multiplierProfitText"), {600, 120}, {0, 100}, 80);
    Mark("MultiplierCoin", offer, Section(t, "m_multiplierCoin"), {90, 90}, {-150, 98}, "coin");
    // MakeButton is called directly because the widget needs the label as well as the button.
    LabelledButton yes = MakeButton("MultiplierYes", offer, Section(t, "m_multiplierYesButton"), {0, -60}, "x2");
    widget.m_multiplierYesButton = yes.button;
    widget.m_multiplierYesTitleText = yes.label;
    // The offer is paid by watching a video: the button says so.
    Mark("VideoMark", yes.button->transform(), Section(t, "m_videoMark"), {110, 110}, {-160, 0}, "icon_video");

    // By default this group covers the same area as the offer, and both main buttons sit at y -60.
    // Nothing in this function picks between the two groups.
    widget.m_noMultiplierRectTransform = Group("NoMultiplier", parent, Section(t, "m_noMultiplierRectTransform"));
    engine::Transform& plain = *widget.m_noMultiplierRectTransform;
    widget.m_noMultiplierContinue =
        PastelButton("Continue", plain, Section(t, "m_noMultiplierContinue"), {0, -60}, "Continue", kMint);
    widget.m_noMultiplierContinueShort =
        PastelButton("ContinueShort", plain, Section(t, "m_noMultiplierContinueShort"), {-200, -60}, "Go", kMint);
    widget.m_noMultiplierReplay =
        PastelButton("Replay", plain, Section(t, "m_noMultiplierReplay"), {0, -240}, "Replay", kLilac);
    widget.m_noMultiplierReplayShort =
        PastelButton("ReplayShort", plain, Section(t, "m_noMultiplierReplayShort"), {200, -240}, "Again", kLilac);

    // Parented to the widget itself rather than to either group, so hiding a group leaves this
    // button alone.
    widget.m_NoThanksButton =
        PastelButton("NoThanks", parent, Section(t, "m_NoThanksButton"), {0, -420}, "No, thanks", kPeach);

    // The widget shows and hides only the variant in use (short or full); the other one
    // would stand as built over the buttons in use, so it starts hidden.
    const bool isShort = widget.m_isShortNoMultiplier;
    // With m_isShortNoMultiplier false, ContinueShort and ReplayShort are switched off; with true,
    // Continue and Replay are. The flag must already have been read from the template, as it is at
    // the top.
    for (engine::Button* unused : {isShort ? widget.m_noMultiplierContinue : widget.m_noMultiplierContinueShort,
                                   isShort ? widget.m_noMultiplierReplay : widget.m_noMultiplierReplayShort})
        unused->gameObject().SetActive(false);
}

engine::GameObject* BuildResult(const engine::ObjectTemplate& self, engine::Transform* parent) {
    // PanelRoot fills this in through its reference parameter, so it may be dereferenced only
    // after that call.
    GameObject* root = nullptr;
    auto& panel = PanelRoot<varno::ResultPanel>(self, parent, root);
    GameObject& window = Window(self, *root, {960, 1500});
    // The sunburst shines between the dim and the card, so it reads as light behind the win.
    GameObject* rays = Box("Rays", root->transform(), Section(self, "m_raysRectTransform"), {1400, 1400}, {0, 300});
    auto& raysImage = AddImage(*rays, Section(self, "m_raysRectTransform"), kRays);
    raysImage.SetSprite(Read<std::string>(Section(self, "m_raysRectTransform"), "sprite", "rays"));
    // The rays reach beyond the card (1400 wide against 960), so as a pointer target they would
    // catch taps outside it.
    raysImage.SetRaycastTarget(false);
    // The rays were created after the window and would draw over it. Taking the window's index
    // moves them in front of it in the order: with dim 0, window 1, rays 2, the rays become 1 and
    // the window 2.
    rays->transform().SetSiblingIndex(window.transform().GetSiblingIndex());
    panel.m_raysRectTransform = &Rect(*rays);

    auto& title = WidgetObject<varno::ResultTitleWidget>("Title", window.transform(), Section(self, "title"),
                                                          {900, 200}, {0, 600});
    // The group gets empty values on purpose of layout: its named section goes to the Text inside,
    // so a "size" or "position" there changes the words while the group stays 900 by 200. The lose
    // group works the same way.
    title.m_winGroupRectTransform = &Rect(*Box("Win", title.gameObject().transform(), {}, {900, 200}, {0, 0}));
    Label("Text", *title.m_winGroupRectTransform, Section(self, "m_winGroupRectTransform"), {900, 200}, {0, 0}, 110)
        ->SetText(Read<std::string>(Section(self, "m_winGroupRectTransform"), "text", "Yummy!"));
    title.m_loseGroupRectTransform = &Rect(*Box("Lose", title.gameObject().transform(), {}, {900, 200}, {0, 0}));
    Label("Text", *title.m_loseGroupRectTransform, Section(self, "m_loseGroupRectTransform"), {900, 200}, {0, 0}, 110)
        ->SetText(Read<std::string>(Section(self, "m_loseGroupRectTransform"), "text", "Too small!"));

    auto& level = WidgetObject<CustomResultLevelWidget>("Level", window.transform(), Section(self, "level"),
                                                         {800, 120}, {0, 440});
    engine::Text* levelText = Label("Text", level.gameObject().transform(), Section(self, "m_levelText"), {800, 120},
                                    {0, 0}, 72);
    auto& localize = levelText->gameObject().AddComponent<engine::Localize>(
        Read<std::string>(Section(self, "m_levelText"), "term", "level_title"));
    localize.SetTarget(levelText);
    // The widget's field holds the Localize component, not the Text, so the level line is reached
    // through its term.
    level.m_levelText = &localize;

    auto& money = WidgetObject<CustomMoneyProfitWidget>("MoneyProfit", window.transform(), Section(self, "money"),
                                                        {960, 1100}, {0, -200});
    BuildMoneyWidget(self, money.gameObject().transform(), money);

    // The outer list holds queues and each inner list the widgets of one queue, so the title,
    // level and money widgets each get a queue of their own.
    panel.m_resultWidgetQueues = {{{&title}}, {{&level}}, {{&money}}};
    AddAnimator(self, *root, panel);
    AddMotion(*root);
    return root;
}

// Shared by two panel types through a template: TPanel needs only the revive flag and the three
// button fields set here. The window is not returned, so callers find it again by name.
template <typename TPanel>
void BuildLoseLayout(const engine::ObjectTemplate& self, GameObject& root, TPanel& panel) {
    GameObject& window = Window(self, root, {900, 1300});
    Label("Title", window.transform(), Section(self, "m_title"), {800, 200}, {0, 480}, 110)
        ->SetText(Read<std::string>(Section(self, "m_title"), "text", "Oh no!"));
    panel.m_isReviveButtonSmall = self.ValueOr<bool>("m_isReviveButtonSmall", panel.m_isReviveButtonSmall);
    // Both retry buttons share position, text and colour by default, so any difference in look
    // comes from their sections. The flag above is only stored; it does not affect what is built.
    panel.m_reviveDefaultButton =
        PastelButton("Retry", window.transform(), Section(self, "m_reviveDefaultButton"), {0, -240}, "Retry", kSky);
    panel.m_reviveSmallButton = PastelButton("RetrySmall", window.transform(), Section(self, "m_reviveSmallButton"),
                                             {0, -240}, "Retry", kSky);
    panel.m_skipButton =
        PastelButton("Skip", window.transform(), Section(self, "m_skipButton"), {0, -440}, "Skip", kPeach);
}

engine::GameObject* BuildLose(const engine::ObjectTemplate& self, engine::Transform* parent) {
    GameObject* root = nullptr;
    auto& panel = PanelRoot<CustomLosePanel>(self, parent, root);
    BuildLoseLayout(self, *root, panel);
    // Dereferenced without a check, which relies on BuildLoseLayout having just made a child
    // called "Window".
    engine::Transform& window = *root->transform().Find("Window");
    auto& middle = WidgetObject<MiddleImageWidget>("MiddleImage", window, Section(self, "m_middleImageWidget"),
                                                   {420, 420}, {0, 120});
    // One section serves three reads: Box takes the size and position, AddImage the colour, and
    // SetSprite the picture.
    GameObject* coins = Box("Money", middle.gameObject().transform(), Section(self, "m_moneyImage"), {360, 360}, {0, 0});
    middle.m_moneyImage = &AddImage(*coins, Section(self, "m_moneyImage"), engine::Color(1, 1, 1, 1));
    middle.m_moneyImage->SetSprite(Read<std::string>(Section(self, "m_moneyImage"), "sprite", "coin"));
    middle.m_moneyImage->SetPreserveAspect(true);
    // Starts hidden; the panel receives a pointer to it, so it can be switched on later without a
    // search.
    middle.gameObject().SetActive(false);
    panel.m_middleImageWidget = &middle;
    AddAnimator(self, *root, panel);
    AddMotion(*root);
    return root;
}

engine::GameObject* BuildRestart(const engine::ObjectTemplate& self, engine::Transform* parent) {
    GameObject* root = nullptr;
    auto& panel = PanelRoot<varno::RestartPanel>(self, parent, root);
    BuildLoseLayout(self, *root, panel);
    engine::Transform& window = *root->transform().Find("Window");
    auto& timer = WidgetObject<varno::TimerWidget>("Timer", window, Section(self, "m_timerWidget"), {320, 320}, {0, 120});
    // The ring stretches over the timer object, so its size follows the "m_timerWidget" section;
    // "m_progressImage" supplies the image's values.
    GameObject* ring = Stretched("Progress", &timer.gameObject().transform());
    auto& fill = AddImage(*ring, Section(self, "m_progressImage"), kMint);
    // A radial fill draws the image as a sector, so a fill amount of 0.25 shows a quarter of the
    // turn.
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Radial360);
    timer.m_progressImage = &fill;
    // Created after the ring, so the digits draw on top of it.
    timer.m_timeText = Label("Time", timer.gameObject().transform(), Section(self, "m_timeText"), {300, 200}, {0, 0}, 120);
    timer.gameObject().SetActive(false);
    panel.m_timerWidget = &timer;
    AddAnimator(self, *root, panel);
    return root;
}

engine::ObjectTemplate Make(const char* name, engine::ObjectTemplate::Builder build) {
    engine::ObjectTemplate t;
    t.name = name;
    // The starting layer for all three panels; a content file may set another.
    t.values = {{"m_layerOrder", 20}};
    t.build = std::move(build);
    return t;
}

}  // namespace

engine::ObjectTemplate ResultPanel() { return Make(kResultPanelName, &BuildResult); }
engine::ObjectTemplate LosePanel() { return Make(kLosePanelName, &BuildLose); }
engine::ObjectTemplate RestartPanel() { return Make(kRestartPanelName, &BuildRestart); }

void Register(engine::TemplateRegistry& registry) {
    // Each name is checked separately: a template registered earlier under one name is kept while
    // the others are still added, and a second call adds nothing.
    if (!registry.Find(kResultPanelName)) registry.Register(ResultPanel());
    if (!registry.Find(kLosePanelName)) registry.Register(LosePanel());
    if (!registry.Find(kRestartPanelName)) registry.Register(RestartPanel());
}

}  // namespace zaffle::ResultPanelTemplates
