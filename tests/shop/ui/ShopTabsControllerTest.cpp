/*
 * Runs the tabs controller in a small scene built by hand and checks its paging, its highlight,
 * the snapping of a drag and the random open of an album entry. A test sets the config's tabs
 * first, then calls Open, which builds the objects, wires and injects the controller and
 * initialises it. After that it moves the scroll, the finger or the frames and reads the
 * controller's state. Glides and random passes advance with the engine's frames, so each wait is a
 * frame count at 60 frames a second.
 */
#include "tests/shop/ShopTestSupport.h"

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "shop/ui/ShopElement.h"
#include "shop/ui/ShopTabElement.h"
#include "shop/ui/ShopTabsController.h"

#include <gtest/gtest.h>

using namespace varno;
using namespace shop_test;
using engine::GameObject;
using engine::RectTransform;

namespace {

constexpr int kCells = 6;
// Serves as the viewport width and as the content width per page, so one page fills the view
// exactly.
constexpr float kPageWidth = 600.0f;

// A page of six cells, each with a highlight object, and a page marker.
engine::ObjectTemplate PageTemplate() {
    engine::ObjectTemplate t;
    t.name = "TestShopPage";
    // The lambda captures nothing and takes the name from self, so the template can be returned by
    // value and built from later. The page only points at its cells, which belong to their game
    // objects.
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        auto* root = GameObject::CreateWith<RectTransform>(self.name, parent);
        auto& page = root->AddComponent<ShopGridElement>();
        for (int i = 0; i < kCells; ++i) {
            auto* cellObject = GameObject::CreateWith<RectTransform>("Cell", &root->transform());
            auto& cell = cellObject->AddComponent<ShopElement>();
            cell.m_selected.push_back(GameObject::CreateWith<RectTransform>("Selected", &cellObject->transform()));
            page.m_items.push_back(&cell);
        }
        return root;
    };
    return t;
}

engine::ObjectTemplate MarkerTemplate() {
    engine::ObjectTemplate t;
    t.name = "TestShopMarker";
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        auto* root = GameObject::CreateWith<RectTransform>(self.name, parent);
        root->AddComponent<ShopPageMapElement>();
        return root;
    };
    return t;
}

struct TabsController : ShopFixture {
    // The controller is given the addresses of both templates, so they are fixture members that
    // outlive Open and not locals in it.
    engine::ObjectTemplate page = PageTemplate();
    engine::ObjectTemplate marker = MarkerTemplate();
    ShopTabsController* controller = nullptr;
    RectTransform* content = nullptr;
    std::vector<ShopTabElement*> tabs;

    // The shop's tabs are set; `pages` sizes the scroll content (one viewport per page).
    void Open(int pages, int tabCount = 1) {
        // A test that needs a worn item calls Start itself before Open; the check keeps the
        // container from being finished twice.
        if (!user) Start();
        auto* root = GameObject::CreateWith<RectTransform>("Shop");
        auto* scrollObject = GameObject::CreateWith<RectTransform>("Scroll", &root->transform());
        static_cast<RectTransform&>(scrollObject->transform()).SetSizeDelta({kPageWidth, 400});
        auto& scroll = scrollObject->AddComponent<engine::ScrollRect>();
        scroll.SetVertical(false);
        auto* contentObject = GameObject::CreateWith<RectTransform>("Content", &scrollObject->transform());
        content = &static_cast<RectTransform&>(contentObject->transform());
        // The caller must pass the page count that fits the items, as nothing here works it out.
        // Two pages give 1200 units of content in a 600 unit view, so the normalized position runs
        // from 0 to 1 over exactly one page.
        content->SetSizeDelta({kPageWidth * static_cast<float>(pages), 400});
        scroll.SetContent(content);
        auto* markers = GameObject::CreateWith<RectTransform>("Markers", &root->transform());
        controller = &root->AddComponent<ShopTabsController>();
        for (int i = 0; i < tabCount; ++i) {
            auto* tabObject = GameObject::CreateWith<RectTransform>("Tab", &root->transform());
            tabs.push_back(&tabObject->AddComponent<ShopTabElement>());
        }
        controller->m_tabs = tabs;
        controller->m_scroll = &scroll;
        controller->m_pageMapRoot = &markers->transform();
        controller->m_pageItem = &page;
        controller->m_pageMapItem = &marker;
        // The fields and the injected services have to be in place before Initialize, which fills
        // the cells and picks the highlight at once, without waiting for a frame.
        app.Inject(*controller);
        controller->Initialize(std::make_shared<ShopModule::ShowArgs>());
    }
    // The number in the id equals the position in the tab, so stick_6 ends up in Items()[6].
    std::vector<std::shared_ptr<RewardConfig>> Sticks(int count) {
        std::vector<std::shared_ptr<RewardConfig>> items;
        for (int i = 0; i < count; ++i) items.push_back(Skin("stick_" + std::to_string(i)));
        return items;
    }
    void Frames(int n) { engine.RunFrames(n); }
    engine::Input& Finger() { return engine::Input::Current(); }
};

TEST_F(TabsController, TenItemsOverSixCellsMakeTwoPagesAndHighlightingTheEighthTurnsToTheSecond) {
    config->m_tabs = {Plain(Sticks(10))};
    Open(2);
    Frames(1);
    EXPECT_EQ(controller->PagesCount(), 2);
    ASSERT_EQ(controller->Items().size(), 10u);
    ASSERT_EQ(controller->PageMarkers().size(), 2u);
    // Nothing worn: the first cell is highlighted.
    EXPECT_EQ(controller->SelectedElement(), controller->Items()[0]);
    EXPECT_TRUE(controller->PageMarkers()[0]->IsActive());
    // The two unused cells of the last page are hidden.
    controller->SelectItem(controller->Items()[7], true);
    // Index 7 over six cells gives page 7 / 6 = 1, the last of two, which lies at position 1. No
    // frame has run since the selection, so the turn is immediate.
    EXPECT_EQ(controller->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(controller->ScrollPosition(), 1.0f);
    EXPECT_TRUE(controller->PageMarkers()[1]->IsActive());
    EXPECT_FALSE(controller->PageMarkers()[0]->IsActive());
    // A single tab hides its button.
    EXPECT_FALSE(tabs[0]->gameObject().activeSelf());
}

TEST_F(TabsController, OpeningATabHighlightsTheWornItem) {
    config->m_tabs = {Plain(Sticks(8)), Plain(Sticks(2))};
    Start();
    // Worn before Open, so the first highlight already has to find it. The item comes from a
    // separate config and can be matched only by its id; index 6 is the first cell of the second
    // page.
    user->AddItem(Skin("stick_6")->GetRewardItem(), true, true);
    Open(2, 2);
    EXPECT_EQ(controller->SelectedElement(), controller->Items()[6]);
    EXPECT_EQ(controller->CurrentPage(), 1);
    EXPECT_TRUE(tabs[1]->gameObject().activeSelf());
}

TEST_F(TabsController, ADragPastATenthOfAPageTurnsItAndAShorterOneSnapsBack) {
    config->m_tabs = {Plain(Sticks(10))};
    Open(2);
    Frames(1);
    auto& scroll = *controller->m_scroll;
    Finger().PressFinger({300, 300});
    Frames(1);
    // With two pages the position equals the share of a page moved: 0.09 is 54 units, under the
    // tenth of 60, while 0.11 below is 66 units and turns the page.
    scroll.SetHorizontalNormalizedPosition(0.09f);  // the finger moved a little
    Frames(1);
    EXPECT_EQ(controller->CurrentPage(), 0);
    scroll.SetHorizontalNormalizedPosition(0.11f);
    // 20 frames are about 0.33 s, enough for the whole glide.
    Frames(20);  // 0.25 s glide, then held while the finger stays down
    EXPECT_EQ(controller->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(controller->ScrollPosition(), 1.0f);
    // The glide is over, but the controller counts as translating until the finger is lifted.
    EXPECT_TRUE(controller->IsTranslating());
    Finger().ReleaseFinger({300, 300});
    Frames(2);
    EXPECT_FALSE(controller->IsTranslating());

    Finger().PressFinger({300, 300});
    Frames(1);
    // Moves 0.08 of a page back from the second page, less than a tenth, so the release must glide
    // back to 1 and leave the page as it is.
    scroll.SetHorizontalNormalizedPosition(0.92f);
    Frames(1);
    Finger().ReleaseFinger({300, 300});
    Frames(1);
    EXPECT_EQ(controller->CurrentPage(), 1);
    Frames(10);  // 0.15 s at 60 frames a second
    EXPECT_FLOAT_EQ(controller->ScrollPosition(), 1.0f);
    Frames(2);  // the routine settles and ends
    EXPECT_FALSE(controller->IsTranslating());
}

// Adds a recorder for the random open. won is never cleared, so Run can be used once per test.
struct RandomOpen : TabsController {
    std::vector<ShopElementBase*> highlights;
    ShopElementBase* won = nullptr;
    // Runs the open to its end, noting each change of the highlighted cell.
    void Run(const AlbumItemConfig& entry) {
        controller->StartRandom(entry, [this](ShopElementBase& cell) { won = &cell; });
        ShopElementBase* last = controller->SelectedElement();
        // The limit of 600 frames, ten seconds, ends the loop even if the end action never comes;
        // won then stays null and the test fails on it. Highlights are sampled once a frame,
        // starting from the cell selected when StartRandom returns.
        for (int frame = 0; frame < 600 && !won; ++frame) {
            Frames(1);
            if (controller->SelectedElement() != last) {
                last = controller->SelectedElement();
                highlights.push_back(last);
            }
        }
    }
};

TEST_F(RandomOpen, WithFiveLoopsSixCellsAreHighlightedTheLastBeingTheWonItem) {
    auto album = Album({{Skin("a"), 0}, {Skin("b"), 0}, {Skin("c"), 1}, {Skin("d"), 1}, {Skin("e"), 2}});
    config->m_tabs = {album};
    engine::Random::InitState(3);
    Open(1);
    // The won item is owned before the animation starts, and the open must still end on its cell.
    user->AddItem(Skin("c")->GetRewardItem(), true, true);  // won and owned by now
    Run(*album->m_items[2]);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->Config()->Id(), "c");
    // Consecutive picks differ, so every one of the six passes is a change but perhaps the last.
    ASSERT_GE(highlights.size(), 5u);
    ASSERT_LE(highlights.size(), 6u);
    EXPECT_EQ(highlights.back(), won);
    EXPECT_FALSE(controller->IsRandomRunning());
}

TEST_F(RandomOpen, TheOnlyAvailableCellEndsRightAfterTheScroll) {
    auto album = Album({{Skin("a"), 0}, {Skin("b"), 0}, {Skin("free", 0, ShopPriceType::Free), 0}});
    config->m_tabs = {album};
    Open(1);
    user->AddItem(Skin("a")->GetRewardItem(), false, false);
    // With a and b owned and the third entry free, no other cell is left to pass over, so the
    // highlight goes straight to b.
    user->AddItem(Skin("b")->GetRewardItem(), false, false);
    const auto start = engine.Time().time;
    Run(*album->m_items[1]);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->Config()->Id(), "b");
    // The bound leaves room for the scroll and a few frames around it, about 24 frames in all.
    EXPECT_LT(engine.Time().time - start, 0.4);  // one 0.25 s scroll, no random passes
    EXPECT_EQ(controller->SelectedElement(), won);
}

TEST_F(RandomOpen, StoppingTheControllerDropsTheEndAction) {
    auto album = Album({{Skin("a"), 0}, {Skin("b"), 0}, {Skin("c"), 0}});
    config->m_tabs = {album};
    Open(1);
    controller->StartRandom(*album->m_items[0], [this](ShopElementBase& cell) { won = &cell; });
    // Three frames are 0.05 s, well inside the first 0.25 s scroll, so the open is still under way
    // when the controller is stopped.
    Frames(3);
    controller->DeInitialize();
    // More than three seconds pass, so a routine that outlived the stop would have time to call
    // the end action.
    Frames(200);
    EXPECT_EQ(won, nullptr);
    EXPECT_TRUE(controller->Items().empty());
}

}  // namespace
