/*
 * Builds the shop's object trees in code: the panel, a page of cells and a page marker. Each
 * template carries a build function that runs when an instance is made, reads colours, sizes and
 * texts from the template's values with defaults beside the reads, and stores the new objects in
 * the fields of the component that drives them. The panel's build finds the page and marker
 * templates by name in the engine's registry, so they have to be registered before a panel is
 * built. The menu's shop button goes in through an extension hook instead of a template of its
 * own.
 */
#include "game/shop/CustomShopTemplates.h"

#include "core/ui/PanelBuilder.h"
#include "core/ui/UI3DObject.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/panels/CustomMenuPanel.h"
#include "game/panels/GamePanels.h"
#include "game/panels/PanelMotion.h"
#include "game/shop/CustomShopElement.h"
#include "game/shop/CustomShopPanel.h"
#include "game/shop/GridTouch.h"
#include "game/shop/PreviewCapture.h"
#include "game/shop/ShopButtonWidget.h"
#include "shop/ui/ShopScene.h"
#include "shop/ui/ShopTabElement.h"
#include "shop/ui/ShopTabsController.h"

#include <array>

namespace zaffle::CustomShopTemplates {

using namespace varno::panel_builder;
namespace engine = varno::engine;

namespace {

// The page holds three columns and two rows of cells with gaps of 24: 3 * 296 + 2 * 24 = 936 of
// the 960 across, and 2 * 296 + 24 = 616 of the 640 down. That leaves 12 on each side, so a change
// to the cell size, the gap or kCellsPerPage has to be checked against this size.
constexpr Vector2 kPageSize{960, 640};
constexpr Vector2 kCellSize{296, 296};
const engine::Color kInk(0.42f, 0.33f, 0.52f, 1.0f);
const engine::Color kWhite(1, 1, 1, 1);

// Gives null when the name is not registered; Register relies on the same answer to tell free
// names from taken ones.
const engine::ObjectTemplate* Registered(const char* name) {
    return engine::Engine::Current().Get<engine::TemplateRegistry>().Find(name);
}

// Fills the whole parent with one colour. It catches the pointer only on request, so that a
// decorative fill does not take presses meant for something else.
GameObject* Filled(const std::string& name, engine::Transform& parent, engine::Color color, bool raycast = false) {
    GameObject* object = Stretched(name, &parent);
    auto& image = object->AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return object;
}

engine::Text* Caption(const std::string& name, engine::Transform& parent, const std::string& text, Vector2 size,
                      Vector2 position, int fontSize, engine::Color color) {
    // The text and colour are packed as layout values because Label reads them in that form.
    Values values = Values::object();
    values["text"] = text;
    values["color"] = {color.r, color.g, color.b, color.a};
    engine::Text* label = Label(name, parent, values, size, position, fontSize);
    // A press on the words has to reach the button or tab that carries them.
    label->SetRaycastTarget(false);
    return label;
}

// A button in its own container: the container is what the panel shows and hides. The label
// sits at `labelAt` inside it, room left for the marks beside it.
LabelledButton ContainedButton(const std::string& name, engine::Transform& parent, Vector2 size, Vector2 position,
                               engine::Color color, const std::string& text, Vector2 labelAt = {0, 0},
                               int fontSize = 54) {
    // The slot's size and position go to the container, and the button sits at its centre. Code
    // that moves the button must move the container instead, or the two drift apart.
    GameObject* container = Box(name + "Container", parent, Values::object(), size, position);
    Values values = Values::object();
    values["size"] = {size.x, size.y};
    values["position"] = {0, 0};
    values["color"] = {color.r, color.g, color.b, color.a};
    // The label is 150 narrower and 20 lower than the button, which keeps the text off the edges
    // and leaves space for marks: a 520 by 170 button gets a label of 370 by 150.
    values["label"] = {{"text", text}, {"fontSize", fontSize}, {"size", {size.x - 150, size.y - 20}},
                       {"position", {labelAt.x, labelAt.y}}};
    return MakeButton(name, container->transform(), values, {0, 0}, text);
}

// A picture on a button (a coin, the video mark) that leaves the taps to the button.
void ButtonMark(engine::Button& button, const char* sprite, Vector2 size, Vector2 position) {
    GameObject* mark = Box(std::string("Mark_") + sprite, button.transform(), Values::object(), size, position);
    auto& image = mark->AddComponent<engine::Image>(sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
}

// A notice laid out like a button: a soft pill with a text, shown in the same slot.
engine::GameObject* Notice(const std::string& name, engine::Transform& parent, Vector2 size, Vector2 position,
                           engine::Color color, const std::string& text, engine::Text** label) {
    // The inner object is returned, not the container. The panel reaches the container through the
    // parent, hides that one and, to show the notice, activates both. `label` may be null when the
    // caller has no need to change the text.
    GameObject* container = Box(name + "Container", parent, Values::object(), size, position);
    GameObject* notice = Stretched(name, &container->transform());
    auto& image = notice->AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    engine::Text* caption = Caption("Label", notice->transform(), text, {size.x - 20, size.y - 20}, {0, 0}, 50, kInk);
    if (label) *label = caption;
    return notice;
}

varno::ShopTabElement& Tab(engine::Transform& parent, const std::string& text, Vector2 position,
                           engine::Color color, engine::Color selected) {
    GameObject* object = Box("Tab" + text, parent, Values::object(), {310, 130}, position);
    auto& tab = object->AddComponent<varno::ShopTabElement>();
    // Both fills catch the pointer because the tab's object has no image of its own; a press on
    // either one goes up to the Button on that object. They come before the caption and the dot so
    // that these are drawn over them.
    tab.m_unselect = Filled("Unselected", object->transform(), color, true);
    tab.m_select = Filled("Selected", object->transform(), selected, true);
    tab.m_button = &object->AddComponent<engine::Button>();
    Caption("Label", object->transform(), text, {290, 110}, {0, 0}, 56, kInk);
    GameObject* dot = Box("Indicator", object->transform(), Values::object(), {34, 34}, {130, 48});
    dot->AddComponent<engine::Image>("circle").SetColor(engine::Color(0.98f, 0.42f, 0.5f, 1));
    tab.m_indicator = dot;
    return tab;
}

// Builds one cell. Siblings are drawn in the order they are made, so the order below is also the
// layering: selection rim, backgrounds, icon, lock cover, equipped mark, tap areas. Moving a block
// changes what covers what.
zaffle::CustomShopElement& Cell(engine::Transform& parent, const Values& look) {
    GameObject* object = GameObject::CreateWith<RectTransform>("Cell", &parent);
    Rect(*object).SetSizeDelta(kCellSize);
    auto& cell = object->AddComponent<zaffle::CustomShopElement>();
    GameObject* view = Stretched("View", &object->transform());
    cell.m_view = view;
    // ReadColor looks for a "color" key, so the wanted entry is wrapped under that name first. A
    // missing key, or a look that is not an object, leaves the wrapper empty and gives the
    // fallback.
    auto color = [&](const char* key, engine::Color fallback) {
        Values wrapped = Values::object();
        if (look.is_object() && look.contains(key)) wrapped["color"] = look[key];
        return ReadColor(wrapped, fallback);
    };
    cell.m_selected.push_back(Filled("Selected", view->transform(), color("selectedColor", engine::Color(0.99f, 0.72f, 0.82f, 1))));
    // The selection fill reaches 10 past the cell on every side and lies under the background, so
    // only a rim of it shows. At 316 across it still fits: two neighbouring rims use 20 of the 24
    // between cells, and the outer ones 10 of the 12 at the page's edge.
    Rect(*cell.m_selected.back()).SetOffsetMin({-10, -10});
    Rect(*cell.m_selected.back()).SetOffsetMax({10, 10});
    cell.m_background = Filled("Background", view->transform(), color("color", engine::Color(1, 1, 1, 0.95f)));
    cell.m_lockedBackground = Filled("LockedBackground", view->transform(), color("lockedColor", engine::Color(0.88f, 0.85f, 0.92f, 1)));
    GameObject* iconObject = Box("Icon", view->transform(), Values::object(), {220, 220}, {0, 0});
    auto& icon = iconObject->AddComponent<engine::Image>();
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    cell.m_icons.push_back(&icon);
    // Covers the icon with the same colour as the locked background, so that only the lock picture
    // can be seen while this object is active.
    GameObject* hide = Filled("HideIcon", view->transform(), color("lockedColor", engine::Color(0.88f, 0.85f, 0.92f, 1)));
    GameObject* lock = Box("Lock", hide->transform(), Values::object(), {200, 200}, {0, 0});
    auto& hidden = lock->AddComponent<engine::Image>("locked_item");
    hidden.SetPreserveAspect(true);
    hidden.SetRaycastTarget(false);
    cell.m_hideIcon = hide;
    // With a size of 70 centred at 105, the mark ends at 140, 8 short of the cell's edge at 148.
    GameObject* equipped = Box("Equipped", view->transform(), Values::object(), {70, 70}, {105, 105});
    equipped->AddComponent<engine::Image>("circle").SetColor(color("equippedColor", engine::Color(0.45f, 0.8f, 0.62f, 1)));
    Caption("Mark", equipped->transform(), "OK", {70, 70}, {0, 0}, 28, kWhite);
    cell.m_equiped = equipped;
    // The tap area; the non-active one dims a cell that cannot be tapped. Neither catches the
    // pointer: the grid's GridTouch takes presses (so swipes start over cells) and clicks them.
    GameObject* active = Filled("ActiveButton", view->transform(), engine::Color(1, 1, 1, 0));
    cell.m_activeButton = &active->AddComponent<engine::Button>();
    GameObject* inactive = Filled("NonActiveButton", view->transform(), engine::Color(0.55f, 0.5f, 0.62f, 0.28f));
    cell.m_nonActiveButton = &inactive->AddComponent<engine::Button>();
    return cell;
}

}  // namespace

engine::ObjectTemplate PageTemplate() {
    engine::ObjectTemplate t;
    t.name = kPageTemplate;
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        auto* root = GameObject::CreateWith<RectTransform>(self.name, parent);
        Rect(*root).SetSizeDelta(kPageSize);
        // The row of pages does not control its children's size and goes by the rectangle set
        // above; the preferred size repeats the same numbers for layout code that asks for it.
        // Keep the two equal.
        auto& element = root->AddComponent<engine::LayoutElement>();
        element.SetPreferredWidth(kPageSize.x);
        element.SetPreferredHeight(kPageSize.y);
        auto& grid = root->AddComponent<engine::GridLayoutGroup>();
        grid.SetCellSize(kCellSize);
        grid.SetSpacing({24, 24});
        grid.SetConstraint(engine::GridConstraint::FixedColumnCount);
        grid.SetConstraintCount(3);
        grid.SetChildAlignment(engine::TextAnchor::MiddleCenter);
        auto& page = root->AddComponent<CustomShopGridElement>();
        // Read once per page and shared by its cells. Without "m_cell" the object is empty and
        // each colour in Cell falls back to its default.
        const Values look = Read<Values>(self.values, "m_cell", Values::object());
        for (int i = 0; i < kCellsPerPage; ++i) page.m_items.push_back(&Cell(root->transform(), look));
        return root;
    };
    return t;
}

engine::ObjectTemplate MarkerTemplate() {
    engine::ObjectTemplate t;
    t.name = kMarkerTemplate;
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        auto* root = GameObject::CreateWith<RectTransform>(self.name, parent);
        Rect(*root).SetSizeDelta({36, 36});
        auto& marker = root->AddComponent<varno::ShopPageMapElement>();
        // Both discs fill the same rectangle and differ only in colour, so a marker changes its
        // look without changing its place in the row.
        GameObject* off = Stretched("Unselected", &root->transform());
        off->AddComponent<engine::Image>("circle").SetColor(engine::Color(0.85f, 0.8f, 0.9f, 1));
        GameObject* on = Stretched("Selected", &root->transform());
        on->AddComponent<engine::Image>("circle").SetColor(engine::Color(0.96f, 0.45f, 0.62f, 1));
        marker.m_unselect = off;
        marker.m_select = on;
        marker.SetActive(false);
        return root;
    };
    return t;
}

engine::ObjectTemplate PanelTemplate() {
    engine::ObjectTemplate t;
    t.name = kPanelTemplate;
    t.values = {{"m_layerOrder", 20}};
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        GameObject* root = nullptr;
        auto& panel = PanelRoot<CustomShopPanel>(self, parent, root);
        // The template's default of 4 seconds replaces the field's own 1, which makes the preview
        // turn by 360 / 4 = 90 degrees a second.
        panel.m_rotationLoopDuration = self.ValueOr<float>("m_rotationLoopDuration", 4.0f);
        engine::Transform& at = root->transform();
        GameObject* background = Stretched("Background", &at);
        // The background catches the pointer, so a press beside the buttons stops here and does
        // not reach a screen underneath.
        AddImage(*background, Section(self, "m_background"), engine::Color(0.99f, 0.94f, 0.96f, 1)).SetRaycastTarget(true);
        Label("Title", at, Section(self, "m_title"), {600, 140}, {0, 830}, 96);
        panel.m_backButton = MakeButton("BackButton", at, Section(self, "m_backButton"), {-390, 830}, "Back").button;

        // The preview: a soft disc behind the spinning model or the item's icon.
        const Values& previewValues = Section(self, "m_preview");
        GameObject* preview = Box("Preview", at, previewValues, {620, 560}, {0, 450});
        preview->AddComponent<engine::Image>("circle").SetColor(ReadColor(previewValues, engine::Color(1, 1, 1, 0.9f)));
        // The holder keeps only the model (it clears its children for each new one); the
        // picture of it and the camera that takes it sit beside it, over the same rectangle.
        panel.m_3dViewDummy = Stretched("View3D", &preview->transform());
        GameObject* picture = Stretched("Picture", &panel.m_3dViewDummy->transform());
        auto& pictureImage = picture->AddComponent<engine::Image>();
        pictureImage.SetRaycastTarget(false);
        pictureImage.SetPreserveAspect(true);
        // The capture is given the picture it fills. It sits on the same object that holds the
        // picture and the model, so switching m_3dViewDummy off takes all three down together.
        panel.m_3dViewDummy->AddComponent<PreviewCapture>().m_image = &pictureImage;
        GameObject* holderObject = Stretched("Model", &panel.m_3dViewDummy->transform());
        auto& holder = holderObject->AddComponent<varno::UI3DObject>();
        holder.m_BorderBounds = engine::Bounds(engine::Vector3(0.0f), engine::Vector3(380.0f, 380.0f, 380.0f));
        holder.m_EulerAngles = engine::Vector3(-20.0f, 0.0f, 35.0f);
        panel.m_3dRoot = &holder;
        // A sibling of View3D, not a child, so the flat icon can be shown while the model's view
        // is off.
        panel.m_2dViewDummy = Box("View2D", preview->transform(), Values::object(), {360, 360}, {0, 0});
        panel.m_2dIcon = &panel.m_2dViewDummy->AddComponent<engine::Image>();
        panel.m_2dIcon->SetPreserveAspect(true);
        panel.m_2dIcon->SetRaycastTarget(false);

        // The tabs.
        auto* controllerObject = Stretched("Tabs", &at);
        auto& controller = controllerObject->AddComponent<varno::CustomShopTabsController>();
        panel.m_tabsController = &controller;
        const Values& tabs = Section(self, "m_tabs");
        const Values labels = Read<Values>(tabs, "labels", Values::array({"Sticks", "Fillings", "Pieces"}));
        // Wrapped under "color" for ReadColor, as in Cell; without the entry the default pink is
        // used.
        Values selectedColor = Values::object();
        if (tabs.contains("selectedColor")) selectedColor["color"] = tabs["selectedColor"];
        // Three tabs are made whatever the length of the list. A missing or non-string label gives
        // a tab with no text, and a fourth label is ignored. The centres fall at -330, 0 and 330,
        // so tabs 310 wide stand 20 apart.
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string text = i < labels.size() && labels[i].is_string() ? labels[i].get<std::string>() : "";
            controller.m_tabs.push_back(&Tab(controllerObject->transform(), text, {-330.0f + 330.0f * static_cast<float>(i), 80},
                                             ReadColor(tabs, engine::Color(1, 1, 1, 0.85f)),
                                             ReadColor(selectedColor, engine::Color(0.99f, 0.78f, 0.87f, 1))));
        }

        // The paged grid: a masked view over a row of pages.
        const Values& gridValues = Section(self, "m_grid");
        // The view is as wide as one page by default, so a page at rest fills it and its
        // neighbours are cut off by the mask.
        GameObject* scrollObject = Box("Grid", controllerObject->transform(), gridValues, kPageSize, {0, -300});
        auto& scroll = scrollObject->AddComponent<engine::ScrollRect>();
        scroll.SetVertical(false);
        GameObject* viewport = Stretched("Viewport", &scrollObject->transform());
        viewport->AddComponent<engine::RectMask2D>();
        // The cells catch no pointer, so the viewport needs an image of its own for a press to
        // hit, in the gaps between cells too. The alpha is just above zero, which leaves it
        // practically unseen.
        viewport->AddComponent<engine::Image>().SetColor(engine::Color(1, 1, 1, 0.01f));
        auto* content = GameObject::CreateWith<RectTransform>("Content", &viewport->transform());
        // Anchored to the viewport's left edge over its full height, with the pivot on the left,
        // so the content grows to the right as pages are added and the first page stays in place.
        Rect(*content).SetAnchors({0, 0}, {0, 1});
        Rect(*content).SetPivot({0, 0.5f});
        Rect(*content).SetOffsetMin({0, 0});
        Rect(*content).SetOffsetMax({kPageSize.x, 0});
        auto& row = content->AddComponent<engine::HorizontalLayoutGroup>();
        // The pages keep their own size. If the row stretched them, they would no longer match the
        // width of the view.
        row.SetChildControlWidth(false);
        row.SetChildControlHeight(false);
        row.SetChildForceExpandWidth(false);
        row.SetChildForceExpandHeight(false);
        // Sets the content's width from the row: two pages of 960 give 1920, plus any spacing. The
        // scroll view needs this width to know how far it can move.
        content->AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(engine::FitMode::PreferredSize);
        // Placed on the viewport because it searches for cells below its own object, and the pages
        // hang under it by way of the content.
        viewport->AddComponent<GridTouch>().m_scroll = &scroll;
        scroll.SetViewport(&Rect(*viewport));
        scroll.SetContent(&Rect(*content));
        controller.m_scroll = &scroll;
        controller.m_pagesLayoutGroup = &row;
        // By default the grid ends at -300 - 320 = -620, the markers take -640 to -680, and the
        // action buttons begin at -725. A taller grid would run into the markers first.
        GameObject* markers = Box("PageMarkers", controllerObject->transform(), Section(self, "m_markers"), {600, 40}, {0, -660});
        auto& markerRow = markers->AddComponent<engine::HorizontalLayoutGroup>();
        // Markers are 36 wide, so n of them need 54 * n - 18: three take 144, and eleven, at 594,
        // are the most that fit the default width of 600.
        markerRow.SetSpacing(18);
        markerRow.SetChildAlignment(engine::TextAnchor::MiddleCenter);
        markerRow.SetChildForceExpandWidth(false);
        markerRow.SetChildForceExpandHeight(false);
        controller.m_pageMapRoot = &markers->transform();
        // Looked up while the panel is being built, so a name not registered by then leaves the
        // field null. If another template already held the name, that one is used.
        controller.m_pageItem = Registered(kPageTemplate);
        controller.m_pageMapItem = Registered(kMarkerTemplate);

        // The actions: coins for a video on the left, the one action that fits on the right;
        // a price reads with a coin beside it, a video with its mark.
        const engine::Color mint(0.49f, 0.82f, 0.68f, 1), sky(0.55f, 0.8f, 0.95f, 1), rose(0.96f, 0.56f, 0.7f, 1);
        // The actions on the right share one slot, so no more than one of them should be up at a
        // time. It spans -20 to 500, while the video button on the left spans -500 to -100, and
        // both can be seen together.
        const Vector2 slot{520, 170};
        const Vector2 right{240, -810};
        // The "+0" only stands until Initialize writes the configured reward into this label.
        LabelledButton ads = ContainedButton("GetMoneyAdsButton", at, {400, 170}, {-300, -810}, sky, "+0", {10, 0});
        ButtonMark(*ads.button, "icon_video", {84, 84}, {-135, 0});
        ButtonMark(*ads.button, "coin", {64, 64}, {140, 0});
        panel.m_getMoneyAdsButton = ads.button;
        panel.m_addAdsCoinsText = ads.label;
        // The label moves 30 to the left to make room for the coin: 370 wide, it covers -215 to
        // 155, and the coin at 190 covers 158 to 222.
        LabelledButton buy = ContainedButton("BuyButton", at, slot, right, rose, "Buy", {-30, 0});
        ButtonMark(*buy.button, "coin", {64, 64}, {190, 0});
        panel.m_buyButton = buy.button;
        panel.m_buyPrice = buy.label;
        panel.m_freeButton = ContainedButton("FreeButton", at, slot, right, mint, "Get free").button;
        panel.m_equipButton = ContainedButton("EquipButton", at, slot, right, mint, "Equip").button;
        // The price sits 24 below the centre because the caption added next takes the upper part,
        // from 14 to 74. m_randomPrice points at the price, not at the caption.
        LabelledButton random = ContainedButton("CoinsRandomButton", at, slot, right, rose, "0", {-30, -24});
        Caption("Caption", random.button->transform(), "Random pick", {420, 60}, {0, 44}, 40, kWhite);
        ButtonMark(*random.button, "coin", {60, 60}, {90, -24});
        panel.m_coinsRandomButton = random.button;
        panel.m_randomPrice = random.label;
        panel.m_freeRandomButton = ContainedButton("FreeRandomButton", at, slot, right, mint, "Random pick, free").button;
        LabelledButton adsRandom = ContainedButton("AdsRandomButton", at, slot, right, sky, "Random pick", {40, 0});
        ButtonMark(*adsRandom.button, "icon_video", {84, 84}, {-175, 0});
        panel.m_adsRandomButton = adsRandom.button;
        // Starts with no text and hands its label to m_unlockLevel, through which the panel can
        // fill it in. The equipped notice has a fixed text and passes null.
        panel.m_lockedDummy = Notice("LockedDummy", at, slot, right, engine::Color(0.9f, 0.87f, 0.94f, 1), "", &panel.m_unlockLevel);
        panel.m_equipedDummy = Notice("EquipedDummy", at, slot, right, engine::Color(1, 1, 1, 0.9f), "Equipped", nullptr);
        // Every slot starts hidden; the first update shows the one that fits.
        for (engine::Button* button : {panel.m_buyButton, panel.m_freeButton, panel.m_equipButton, panel.m_coinsRandomButton,
                                       panel.m_freeRandomButton, panel.m_adsRandomButton})
            ButtonContainer(*button)->SetActive(false);
        panel.m_lockedDummy->transform().parent()->gameObject().SetActive(false);
        panel.m_equipedDummy->transform().parent()->gameObject().SetActive(false);

        AddAnimator(self, *root, panel);
        // The motion needs an animator, so it is attached only if the root has one after
        // AddAnimator.
        if (auto* animator = root->GetComponent<engine::Animator>()) PanelMotion::Attach(*root, *animator);
        return root;
    };
    return t;
}

void AddShopButtonToMenu() {
    GamePanels::SetMenuExtension([](const engine::ObjectTemplate& self, GameObject& root, CustomMenuPanel& panel) {
        // A menu that already has a shop button keeps it, so the hook never adds a second one to
        // the same panel.
        if (panel.m_shopButton) return;
        const Values& values = Section(self, "m_shopButton");
        LabelledButton made = MakeButton("ShopButton", root.transform(), values, {0, -800}, "Shop");
        GameObject& object = made.button->gameObject();
        auto& widget = object.AddComponent<ShopButtonWidget>();
        widget.m_button = made.button;
        const Values& pointValues = Section(self, "m_shopRedPoint");
        GameObject* point = Box("RedPoint", object.transform(), pointValues, {56, 56}, {150, 50});
        point->AddComponent<engine::Image>("circle").SetColor(ReadColor(pointValues, engine::Color(0.95f, 0.3f, 0.36f, 1)));
        // The dot starts hidden, and the widget receives its rectangle below so that it can reach
        // it later.
        point->SetActive(false);
        widget.m_redPointRectTransform = &Rect(*point);
        panel.m_shopButton = &widget;
    });
}

void Register(engine::TemplateRegistry& registry) {
    for (auto make : {&PageTemplate, &MarkerTemplate, &PanelTemplate}) {
        // The template is made first to learn its name and is dropped if that name is taken. This
        // costs little, since no objects exist until its build function is called.
        engine::ObjectTemplate t = make();
        if (!registry.Find(t.name)) registry.Register(std::move(t));
    }
    AddShopButtonToMenu();
}

varno::PanelGuidTable Rows() {
    // Both names lead to one identifier, so a lookup by the framework panel's name and one by this
    // panel's name end at the same screen.
    return {{CustomShopPanel::kFullName, varno::kShopPanelGuid}, {varno::ShopPanel::kFullName, varno::kShopPanelGuid}};
}

}  // namespace zaffle::CustomShopTemplates
