/*
 * Sends pointer presses, moves and taps through UiEventSystem and checks which control, if any,
 * responds. The recurring pattern is to stack targets over one screen point, tap it and read the
 * click counters handed to the buttons, which tell a tap that reached the lower target from one
 * that was swallowed. Canvas order, sibling order, groups, masks and raycast flags are varied this
 * way; other tests cover drags, lookup by name or path, copied trees and throwing listeners. No
 * test body runs a frame between a scene change and the next tap, so such changes must count at
 * once.
 */
#include "UiTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace varno::engine::test {
namespace {

// Where an object at position {0, 0} on a canvas has its centre: a 300x300 button there covers x
// 390 to 690 and y 810 to 1110.
const Vector2 kCentre{540, 960};

class HitTestTest : public UiTest {
protected:
    UiEventSystem& events() { return engine.Get<UiEventSystem>(); }
};

TEST_F(HitTestTest, HigherSortingOrderWinsRegardlessOfCreationOrder) {
    int top = 0, bottom = 0;
    // High is made first, so a hit test that went by creation order would pick Low and fail.
    GameObject* high = MakeCanvas("High", 5);
    GameObject* low = MakeCanvas("Low", 0);
    MakeButton("Top", *high, {0, 0}, {300, 300}, &top);
    MakeButton("Bottom", *low, {0, 0}, {300, 300}, &bottom);

    EXPECT_TRUE(events().Tap(kCentre));
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 0);

    // The order is not fixed at creation: -1 puts High below Low's 0, and the same tap now reaches
    // Bottom.
    high->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_TRUE(events().Tap(kCentre));
    EXPECT_EQ(bottom, 1);
}

TEST_F(HitTestTest, NestedCanvasSortsWithItsParentUnlessItOverrides) {
    int nested = 0, middle = 0;
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* mid = MakeCanvas("Mid", 5);
    GameObject& inner = MakeRect("Inner", *low, {0, 0}, {400, 400}).gameObject();
    auto& innerCanvas = inner.AddComponent<Canvas>();
    innerCanvas.SetSortingOrder(10);
    MakeButton("Nested", inner, {0, 0}, {300, 300}, &nested);
    MakeButton("Middle", *mid, {0, 0}, {300, 300}, &middle);
    EXPECT_FALSE(innerCanvas.isRootCanvas());
    // Without the override its own 10 is ignored and it takes 0 from Low, which leaves it under
    // Mid's 5.
    EXPECT_EQ(innerCanvas.effectiveSortingOrder(), 0);

    events().Tap(kCentre);
    EXPECT_EQ(middle, 1);
    innerCanvas.SetOverrideSorting(true);
    EXPECT_EQ(innerCanvas.effectiveSortingOrder(), 10);
    events().Tap(kCentre);
    // With the override on, 10 beats 5 although the parent canvas still sorts at 0.
    EXPECT_EQ(nested, 1);
}

TEST_F(HitTestTest, LaterSiblingsAndChildrenDrawOnTop) {
    GameObject* canvas = MakeCanvas("Canvas");
    int first = 0, second = 0;
    MakeButton("First", *canvas, {0, 0}, {300, 300}, &first);
    Button& secondButton = MakeButton("Second", *canvas, {0, 0}, {300, 300}, &second);
    events().Tap(kCentre);
    EXPECT_EQ(second, 1);

    // The first sibling is drawn first, so this sends Second behind First.
    secondButton.transform().SetAsFirstSibling();
    events().Tap(kCentre);
    EXPECT_EQ(first, 1);

    auto hits = events().RaycastAll(kCentre);
    // Stops the test here on a wrong count, since the lines below index both entries. Hits are
    // ordered from topmost down.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic->name(), "First");
    EXPECT_EQ(hits[1].graphic->name(), "Second");
}

// What a group over the top button does to a tap at the shared spot.
struct GroupCase {
    const char* name;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    bool groupOnParent;  // the group sits on a panel above the button rather than on it
    // Zero for both means the tap was swallowed: the top button did not click, yet nothing below
    // it got the pointer.
    int topClicks, bottomClicks;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GroupRouting : public HitTestTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupRouting, HonoursCanvasGroups) {
    const GroupCase& c = GetParam();
    int top = 0, bottom = 0;
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 10);
    MakeButton("Bottom", *low, {0, 0}, {300, 300}, &bottom);
    GameObject& panel = MakeRect("Panel", *high, {0, 0}, {600, 600}).gameObject();
    Button& topButton = MakeButton("Top", panel, {0, 0}, {300, 300}, &top);
    // A group on the panel must reach the button through the hierarchy, while one on the button
    // acts on its own object.
    auto& group = (c.groupOnParent ? panel : topButton.gameObject()).AddComponent<CanvasGroup>();
    group.SetAlpha(c.alpha);
    group.SetInteractable(c.interactable);
    group.SetBlocksRaycasts(c.blocksRaycasts);

    events().Tap(kCentre);
    EXPECT_EQ(top, c.topClicks);
    EXPECT_EQ(bottom, c.bottomClicks);
}

// Losing interactability and losing the raycast differ: a button that is not interactable still
// stops the tap, while one that does not block passes it on to Bottom. Alpha 0 also lets the tap
// through even with blocking on, but 0.5 is still hit like a solid button.
INSTANTIATE_TEST_SUITE_P(Cases, GroupRouting,
                         ::testing::Values(GroupCase{"Plain", 1, true, true, true, 1, 0},
                                           GroupCase{"NotBlocking", 1, true, false, true, 0, 1},
                                           GroupCase{"NotInteractableStillBlocks", 1, false, true, true, 0, 0},
                                           GroupCase{"NotInteractableOnTheButton", 1, false, true, false, 0, 0},
                                           GroupCase{"FadedOut", 0, true, true, true, 0, 1},
                                           GroupCase{"HalfFaded", 0.5f, true, true, false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitTestTest, NestedGroupsCombineUnlessOneIgnoresItsParents) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject& outer = MakeRect("Outer", *canvas, {0, 0}, {600, 600}).gameObject();
    GameObject& inner = MakeRect("Inner", outer, {0, 0}, {600, 600}).gameObject();
    int clicks = 0;
    Button& button = MakeButton("Button", inner, {0, 0}, {300, 300}, &clicks);
    auto& outerGroup = outer.AddComponent<CanvasGroup>();
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.5f);
    outerGroup.SetInteractable(false);
    // Alphas multiply, 0.5 * 0.5 = 0.25, while for interactability a single false on the way up is
    // enough.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(button.gameObject()).alpha, 0.25f);
    EXPECT_FALSE(button.IsInteractable());

    innerGroup.SetIgnoreParentGroups(true);
    // The inner group now cuts off everything above it, so its own 0.5 is left and the outer
    // group's lock no longer applies.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(button.gameObject()).alpha, 0.5f);
    EXPECT_TRUE(button.IsInteractable());
    events().Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTestTest, DisabledOrHiddenButtonsAreNotClicked) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button& button = MakeButton("Button", *canvas, {0, 0}, {300, 300}, &clicks);

    button.SetInteractable(false);
    EXPECT_FALSE(button.Click());
    EXPECT_FALSE(events().Tap(kCentre));
    EXPECT_EQ(clicks, 0);

    button.SetInteractable(true);
    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_FALSE(events().Tap(kCentre));
    // Lookup skips buttons on inactive objects, so a script gets null here and must check for it.
    EXPECT_EQ(events().FindButton("Button"), nullptr);

    button.gameObject().SetActive(true);
    // The button's object stays active, but graphics under a disabled canvas cannot be hit.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(events().Tap(kCentre));
    EXPECT_EQ(clicks, 0);
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTestTest, ReleaseElsewhereDoesNotClick) {
    GameObject* canvas = MakeCanvas("Canvas");
    int a = 0, b = 0;
    MakeButton("A", *canvas, {-300, 0}, {200, 200}, &a);
    MakeButton("B", *canvas, {300, 0}, {200, 200}, &b);
    // A is centred on 540 - 300 = 240 and covers x 140 to 340; B is centred on 840. Press and
    // release land on different buttons, so neither clicks.
    events().PointerDown({240, 960});
    events().PointerUp({840, 960});
    EXPECT_EQ(a + b, 0);
    // Pressing on a button, sliding off and back on before release still clicks.
    events().PointerDown({240, 960});
    events().PointerMove({840, 960});
    // The release point differs from the press point but is still on A: what counts is the button
    // under the pointer, not the exact position or the path taken.
    events().PointerUp({250, 950});
    EXPECT_EQ(a, 1);
}

TEST_F(HitTestTest, NonTargetsAndMaskedAreasLetThePointerThrough) {
    int clicks = 0;
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 1);
    MakeButton("Under", *low, {0, 0}, {1000, 1000}, &clicks);
    // A label over the button that is not a raycast target.
    auto& label = MakeRect("Label", *high, {0, 0}, {1000, 1000}).gameObject().AddComponent<Text>("Hello");
    label.SetRaycastTarget(false);
    EXPECT_TRUE(events().Tap(kCentre));

    // A masked image only catches the pointer inside its mask.
    GameObject& viewport = MakeRect("Viewport", *high, {0, 0}, {200, 200}).gameObject();
    viewport.AddComponent<RectMask2D>();
    MakeRect("Content", viewport, {0, 0}, {1000, 1000}).gameObject().AddComponent<Image>();
    // The centre lies inside the 200x200 mask, so Content takes the tap, and having no button to
    // click it yields false.
    EXPECT_FALSE(events().Tap(kCentre));
    // At x 840 Content's own 1000 wide rectangle still covers the point, but the mask ends at 640,
    // so the tap falls through to Under.
    EXPECT_TRUE(events().Tap({540 + 300, 960}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(HitTestTest, ScriptsFindAndClickButtonsByNameOrPath) {
    LogCapture log;
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject& popup = MakeRect("Popup", *canvas, {0, 0}, {800, 800}).gameObject();
    int exitClicks = 0, otherExit = 0;
    MakeButton("Exit", popup, {0, -200}, {300, 120}, &exitClicks);
    GameObject& menu = MakeRect("Menu", *canvas, {0, 700}, {800, 200}).gameObject();
    MakeButton("Exit", menu, {0, 0}, {300, 120}, &otherExit);

    // An assertion, as the next line dereferences the result. Two buttons are called Exit, and the
    // parent's name in the path tells them apart.
    ASSERT_NE(events().FindButton("Popup/Exit"), nullptr);
    EXPECT_EQ(events().FindButton("Popup/Exit")->transform().parent()->name(), "Popup");
    EXPECT_EQ(events().FindButton("/Canvas/Menu/Exit")->transform().parent()->name(), "Menu");
    // A leading slash anchors the path at a root object, while a path without one may start
    // further down.
    EXPECT_EQ(events().FindButton("/Menu/Exit"), nullptr);  // Menu is not a root object
    // By name the topmost one wins: Menu was made later, so it draws over Popup.
    EXPECT_EQ(events().FindButton("Exit")->transform().parent()->name(), "Menu");

    EXPECT_TRUE(events().ClickButton("Popup/Exit"));
    EXPECT_TRUE(events().TapButton("Popup/Exit"));
    // One click came from calling the button directly and one from a tap sent through the hit
    // test.
    EXPECT_EQ(exitClicks, 2);

    EXPECT_FALSE(events().ClickButton("Missing"));
    EXPECT_TRUE(log.Contains("No button 'Missing' on screen"));
}

TEST_F(HitTestTest, CopiesOfAUiTreeKeepTheirRectanglesAndControls) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject& popup = MakeRect("Popup", *canvas, {0, 300}, {600, 400}).gameObject();
    int originalClicks = 0;
    MakeButton("Ok", popup, {0, 0}, {200, 100}, &originalClicks);

    GameObject* copy = Instantiate(popup, &canvas->transform());
    // The copy sits under the same canvas as the original, so it needs a name of its own for the
    // path lookup below.
    copy->SetName("Copy");
    RectTransform* copyRect = RectTransform::Of(*copy);
    ASSERT_NE(copyRect, nullptr);
    copyRect->SetAnchoredPosition({0, -300});
    // Moved to -300, the copy is centred on y 660, so its 200x100 button spans x 440 to 640 and y
    // 610 to 710. It no longer overlaps the original popup, which starts at y 1060.
    ExpectRectNear(RectTransform::Of(*copy->FindChild("Ok"))->screenRect(), Rect(440, 610, 200, 100));

    int copyClicks = 0;
    events().FindButton("Copy/Ok")->onClick.Subscribe([&] { ++copyClicks; });
    EXPECT_TRUE(events().Tap({540, 660}));
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(originalClicks, 0);  // listeners are not copied
}

TEST_F(HitTestTest, TapButtonIsStoppedByWhatCoversIt) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Play", *canvas, {0, 0}, {300, 300}, &clicks);
    GameObject* overlay = MakeCanvas("Curtain", 100);
    auto& blocker = MakeRect("Blocker", *overlay, {0, 0}, {2000, 3000});
    // A bare image is enough to stop a tap: it is a raycast target although it has nothing to
    // click.
    blocker.gameObject().AddComponent<Image>();

    // TapButton goes through the hit test like a real pointer, so the curtain over the whole
    // screen takes the tap.
    EXPECT_FALSE(events().TapButton("Play"));
    EXPECT_EQ(clicks, 0);
    // Clicking by script ignores what is drawn over the button.
    EXPECT_TRUE(events().ClickButton("Play"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTestTest, AThrowingListenerIsLoggedAndTheButtonKeepsWorking) {
    LogCapture log;
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button& button = MakeButton("Button", *canvas, {0, 0}, {300, 300}, nullptr);
    // The token is kept because it is the only handle for removing this listener later.
    EventToken failing = button.onClick.Subscribe([] { throw std::runtime_error("boom"); });
    // The exception stays inside the event call: the tap still counts as handled, and the error
    // goes to the log instead of reaching the caller.
    EXPECT_TRUE(events().Tap(kCentre));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Button onClick: boom"));

    button.onClick.Unsubscribe(failing);
    button.onClick.Subscribe([&] { ++clicks; });
    EXPECT_TRUE(events().Tap(kCentre));
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTestTest, InteractableSliderFollowsThePointer) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto& track = MakeRect("Slider", *canvas, {0, 0}, {1000, 50});
    // Gives the track a graphic for the pointer to hit.
    track.gameObject().AddComponent<Image>();
    auto& slider = track.gameObject().AddComponent<Slider>();
    events().PointerDown({290, 960});
    // The track spans x 40 to 1040, so (290 - 40) / 1000 = 0.25. The press alone sets the value,
    // without a move or release.
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    events().PointerMove({1040, 960});
    EXPECT_NEAR(slider.value(), 1.0f, 1e-4f);
    // Ends the drag, so the tap below starts as a fresh press.
    events().PointerUp({1040, 960});

    slider.SetInteractable(false);
    events().Tap({540, 960});
    // A slider that still followed the pointer would drop to 0.5 here.
    EXPECT_NEAR(slider.value(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace varno::engine::test
