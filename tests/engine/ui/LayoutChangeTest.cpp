// Layout runs in full only in frames after something it reads changed: every such change
// must still be laid out by the end of the frame it was made in.
#include "UiTestSupport.h"

#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutElement.h"

#include <functional>
#include <string>
#include <vector>

namespace varno::engine::test {
namespace {

// A controller with rules of its own that the rebuilder cannot see change.
class SizeDriver : public LayoutController {
public:
    RectTransform* target = nullptr;
    float height = 50;
    int runs = 0;
    void SetLayout() override {
        ++runs;
        if (target) target->SetSizeDelta({100, height});
    }
    int LayoutPass() const override { return 0; }
};

struct Column {
    GameObject* canvas = nullptr;
    RectTransform* panel = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> items;
};

class LayoutChangeTest : public UiTest {
protected:
    // A 600x800 panel at the screen centre (top edge at y 1360) stacking two 100x50 items,
    // run until the layout has settled.
    void SetUp() override {
        c.canvas = MakeCanvas("Canvas");
        c.panel = &MakeRect("Panel", *c.canvas, {0, 0}, {600, 800});
        c.group = &c.panel->gameObject().AddComponent<VerticalLayoutGroup>();
        c.group->SetChildForceExpandHeight(false);
        for (int i = 0; i < 2; ++i)
            c.items.push_back(&MakeRect("Item" + std::to_string(i), c.panel->gameObject(), {0, 0}, {100, 50}));
        engine.RunFrames(3);
        ASSERT_NEAR(SecondTop(), 1360 - 50, 0.01f);
    }
    float SecondTop() const { return c.items[1]->screenRect().yMax(); }

    Column c;
};

struct LayoutChange {
    const char* name;
    std::function<void(Column&)> apply;
    float secondTop;  // where the second item's top edge ends up
};
void PrintTo(const LayoutChange& change, std::ostream* os) { *os << change.name; }

class LayoutChangeCase : public LayoutChangeTest, public ::testing::WithParamInterface<LayoutChange> {};

TEST_P(LayoutChangeCase, IsLaidOutInTheFrameItWasMadeIn) {
    GetParam().apply(c);
    engine.Tick();
    EXPECT_NEAR(SecondTop(), GetParam().secondTop, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutChangeCase,
    ::testing::Values(
        LayoutChange{"child_deactivated", [](Column& c) { c.items[0]->gameObject().SetActive(false); }, 1360},
        LayoutChange{"child_resized", [](Column& c) { c.items[0]->SetSizeDelta({100, 80}); }, 1360 - 80},
        LayoutChange{"padding", [](Column& c) { c.group->SetPadding({0, 0, 30, 0}); }, 1360 - 30 - 50},
        LayoutChange{"spacing", [](Column& c) { c.group->SetSpacing(10); }, 1360 - 50 - 10},
        LayoutChange{"sibling_order", [](Column& c) { c.items[1]->SetAsFirstSibling(); }, 1360},
        LayoutChange{"panel_resized", [](Column& c) { c.panel->SetSizeDelta({600, 1000}); }, 1460 - 50},
        LayoutChange{"child_ignored",
                     [](Column& c) { c.items[0]->gameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true); },
                     1360},
        LayoutChange{"child_destroyed", [](Column& c) { Destroy(&c.items[0]->gameObject()); }, 1360},
        LayoutChange{"child_inserted_first",
                     [](Column& c) {
                         auto& rect = *RectTransform::Of(*RectTransform::CreateObject("New", c.panel));
                         rect.SetSizeDelta({100, 20});
                         rect.SetAsFirstSibling();
                     },
                     1360 - 20 - 50},
        LayoutChange{"group_switched_on_again",
                     [](Column& c) {
                         c.group->SetEnabled(false);
                         c.items[0]->SetSizeDelta({100, 70});
                         c.group->SetEnabled(true);
                     },
                     1360 - 70}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutChangeTest, ControllersWithUntrackedRulesRunEveryFrameAndFeedTheRestAtOnce) {
    auto& driver = c.canvas->AddComponent<SizeDriver>();
    driver.target = c.items[0];
    engine.RunFrames(3);
    const int runs = driver.runs;
    engine.RunFrames(2);
    EXPECT_EQ(driver.runs, runs + 2);

    // Its new rule shows in the group below it in the same frame.
    driver.height = 90;
    engine.Tick();
    EXPECT_NEAR(SecondTop(), 1360 - 90, 0.01f);
}

}  // namespace
}  // namespace varno::engine::test
