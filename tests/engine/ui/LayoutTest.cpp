/*
 * Checks layout groups, the size fitter and the scroll view by building small UI trees and
 * comparing the resulting screen rectangles with values worked out by hand. A test adds its
 * components and children first, then triggers a layout pass by forcing the canvases, ticking the
 * engine or rebuilding one panel, and only then reads rectangles. Screen y grows upwards and a
 * Rect starts at its lower edge, so rows are counted down from the panel's top at 1360. The
 * default screen has a canvas scale of 1, so layout units and screen pixels are interchangeable in
 * the sums.
 */
#include "UiTestSupport.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEventSystem.h"

#include <vector>

namespace varno::engine::test {
namespace {

class LayoutTest : public UiTest {
protected:
    void SetUp() override { canvas = MakeCanvas("Canvas"); }

    // A 600x800 panel; its centre is the screen centre, so its top left is (240, 1360).
    RectTransform& Panel() { return MakeRect("Panel", *canvas, {0, 0}, {600, 800}); }

    // Index i in the result is the i-th child created, which is also the order the groups lay them
    // out in. The pointers only refer to the objects and do not own them.
    std::vector<RectTransform*> Children(RectTransform& parent, int count, Vector2 size) {
        std::vector<RectTransform*> children;
        for (int i = 0; i < count; ++i)
            children.push_back(&MakeRect("Item" + std::to_string(i), parent.gameObject(), {0, 0}, size));
        return children;
    }

    // Filled by SetUp and dereferenced by Panel(), so Panel() can only be called from a test body
    // onwards.
    GameObject* canvas = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    RectTransform& panel = Panel();
    auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    // The left inset shows up as x = 240 + 10 and the top inset as the 20 taken off 1360. With a
    // bottom inset of 0, the preferred height ends at the last item.
    group.SetPadding({10, 10, 20, 0});
    group.SetSpacing(5);
    group.SetChildForceExpandHeight(false);
    group.SetChildForceExpandWidth(false);
    auto items = Children(panel, 3, {100, 50});
    items[1]->gameObject().SetActive(false);  // inactive children take no room
    Canvas::ForceUpdateCanvases();

    // The first item's lower edge is 1360 - 20 - 50 = 1290. The third follows with a single gap at
    // 1290 - 5 - 50 = 1235, because the inactive item drops out together with its spacing.
    ExpectRectNear(items[0]->screenRect(), Rect(250, 1360 - 20 - 50, 100, 50));
    ExpectRectNear(items[2]->screenRect(), Rect(250, 1360 - 20 - 50 - 5 - 50, 100, 50));
    // 125 in all: two active items need one gap, not two.
    EXPECT_FLOAT_EQ(group.GetPreferredSize(RectAxis::Vertical), 20 + 50 + 5 + 50);
}

TEST_F(LayoutTest, LaysOutLateInEveryFrame) {
    RectTransform& panel = Panel();
    auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    auto items = Children(panel, 2, {100, 50});
    engine.Tick();
    EXPECT_NEAR(items[1]->screenRect().yMax(), 1360 - 50, 0.01f);

    // A child switched off gives its room to the next one by the end of the next frame.
    items[0]->gameObject().SetActive(false);
    // No forced update here: the tick alone has to notice the deactivation and lay the group out
    // again.
    engine.Tick();
    EXPECT_NEAR(items[1]->screenRect().yMax(), 1360, 0.01f);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareRoomByFlexibleSize) {
    RectTransform& panel = Panel();
    auto& group = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandWidth(false);
    group.SetSpacing(20);
    auto items = Children(panel, 3, {0, 0});
    // The items are created with size zero, so all of their width has to come from the preferred
    // and flexible sizes given here.
    for (auto* item : items) item->gameObject().AddComponent<LayoutElement>().SetPreferredWidth(100);
    items[2]->gameObject().GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    Canvas::ForceUpdateCanvases();

    // 600 wide: 100 + 20 + 100 + 20 leaves 360 for the flexible last one; heights fill the panel.
    ExpectRectNear(items[0]->screenRect(), Rect(240, 560, 100, 800));
    // Starts at 240 + 100 + 20 = 360. Only the last item has a flexible width, so the whole spare
    // 600 - 340 = 260 goes on top of its preferred 100.
    ExpectRectNear(items[1]->screenRect(), Rect(360, 560, 100, 800));
    ExpectRectNear(items[2]->screenRect(), Rect(480, 560, 360, 800));
}

TEST_F(LayoutTest, GroupAlignsItsChildrenWhenTheyDoNotFill) {
    RectTransform& panel = Panel();
    auto& group = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    auto items = Children(panel, 2, {100, 100});
    Canvas::ForceUpdateCanvases();
    // The two items take 200 of 600, leaving 200 on each side: 240 + 200 = 440. Vertically (800 -
    // 100) / 2 = 350 above the panel's lower edge at 560 gives 910.
    ExpectRectNear(items[0]->screenRect(), Rect(440, 910, 100, 100));
    ExpectRectNear(items[1]->screenRect(), Rect(540, 910, 100, 100));

    group.SetReverseArrangement(true);
    // Rebuilds this panel at once, without a frame or a full canvas update. The row keeps its
    // place and the second item now takes the left slot.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    ExpectRectNear(items[1]->screenRect(), Rect(440, 910, 100, 100));
}

// One grid setup and where its first cells must land. Here y counts downwards from the panel's
// top, unlike screen coordinates. The count is also passed to flexible grids, which still get two
// columns with a count of 1.
struct GridCase {
    const char* name;
    GridCorner corner;
    GridAxis axis;
    GridConstraint constraint;
    int count;
    std::vector<Vector2> topLefts;  // of the first three cells, relative to the panel's top left
};

class GridPlacement : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridPlacement, PlacesCellsInOrder) {
    const GridCase& c = GetParam();
    RectTransform& panel = Panel();
    auto& grid = panel.gameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({200, 100});
    grid.SetSpacing({10, 20});
    grid.SetStartCorner(c.corner);
    grid.SetStartAxis(c.axis);
    grid.SetConstraint(c.constraint);
    grid.SetConstraintCount(c.count);
    // Created at 1x1 so that the width of 200 checked below can only come from the grid's cell
    // size.
    auto items = Children(panel, 5, {1, 1});
    Canvas::ForceUpdateCanvases();
    // Three cells are enough to show both the step along the first line and the wrap to the next
    // one, or a single line that never wraps.
    for (std::size_t i = 0; i < c.topLefts.size(); ++i) {
        Rect r = items[i]->screenRect();
        EXPECT_NEAR(r.xMin() - 240, c.topLefts[i].x, 0.01f) << "cell " << i;
        EXPECT_NEAR(1360 - r.yMax(), c.topLefts[i].y, 0.01f) << "cell " << i;
        EXPECT_NEAR(r.width, 200, 0.01f);
    }
}

// Neighbouring cells are 200 + 10 = 210 apart across and 100 + 20 = 120 apart down. A third column
// would need 620, more than the 600 available. Starting from the upper right only reverses the
// order inside the 410-wide block: the first cell is at 210, not at 400, so the block itself stays
// at the panel's left edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridPlacement,
    ::testing::Values(
        // 600 wide holds two 200-wide columns with 10 between them.
        GridCase{"FlexibleRows", GridCorner::UpperLeft, GridAxis::Horizontal, GridConstraint::Flexible, 1,
                 {{0, 0}, {210, 0}, {0, 120}}},
        GridCase{"OneColumn", GridCorner::UpperLeft, GridAxis::Horizontal, GridConstraint::FixedColumnCount, 1,
                 {{0, 0}, {0, 120}, {0, 240}}},
        GridCase{"FromUpperRight", GridCorner::UpperRight, GridAxis::Horizontal, GridConstraint::Flexible, 1,
                 {{210, 0}, {0, 0}, {210, 120}}},
        GridCase{"ColumnsFirst", GridCorner::UpperLeft, GridAxis::Vertical, GridConstraint::FixedRowCount, 2,
                 {{0, 0}, {0, 120}, {210, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, FitterGrowsScrollContentAndTheScrollRectMovesIt) {
    RectTransform& viewport = Panel();
    GameObject& content = MakeRect("Content", viewport.gameObject(), {0, 0}, {600, 0}).gameObject();
    auto& contentRect = *RectTransform::Of(content);
    // Stretched along the viewport's top edge with the pivot on its own top: the content grows
    // downwards as it gets taller, and an anchored y of 0 means its top meets the viewport's top.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    // The height starts at 0 and comes from the group's preferred size, 20 items of 100 each,
    // which makes 2000.
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    Children(contentRect, 20, {600, 100});
    auto& scroll = viewport.gameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&contentRect);
    Canvas::ForceUpdateCanvases();

    EXPECT_FLOAT_EQ(contentRect.rect().height, 2000);
    // Content top at the viewport top: scrolled to the top.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);
    std::vector<Vector2> seen;
    scroll.onValueChanged.Subscribe([&](Vector2 p) { seen.push_back(p); });
    scroll.SetVerticalNormalizedPosition(0);
    // Position 0 is the bottom. The content overhangs the 800-high view by 2000 - 800 = 1200, so
    // it moves up by that much, and by 600 at the halfway position.
    EXPECT_NEAR(contentRect.anchoredPosition().y, 1200, 1e-3f);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(contentRect.anchoredPosition().y, 600, 1e-3f);
    // One event for each of the two changes, and none for subscribing.
    EXPECT_EQ(seen.size(), 2u);
    // Horizontally the content fits the view: it does not move.
    scroll.SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(contentRect.anchoredPosition().x, 0, 1e-3f);

    // Dragging up by 300 screen pixels scrolls down; clamped at the end of the list.
    auto& events = engine.Get<UiEventSystem>();
    viewport.gameObject().AddComponent<Image>();
    // Pressed at the screen centre, inside the viewport, while the content stands at 600. Moving
    // up by 300 takes it to 900.
    events.PointerDown({540, 960});
    events.PointerMove({540, 1260});
    EXPECT_NEAR(contentRect.anchoredPosition().y, 900, 1e-3f);
    // This is 2040 above the press point, far more than the 600 that were left, so the content has
    // to stop at its end.
    events.PointerMove({540, 3000});
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);
    events.PointerUp({540, 3000});
}

}  // namespace
}  // namespace varno::engine::test
