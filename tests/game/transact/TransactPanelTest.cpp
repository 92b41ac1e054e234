/*
 * Drives the curtain panel through SetTransactPanelOpen against a live engine and a real
 * UIManager, then checks the panel's flags, its animator state and the position of the sliding
 * child. A show resolves in three steps: the panel's full name gives a GUID, the GUID finds a
 * catalog entry, and the entry names the registered template. SetUp puts all three in place before
 * it creates the manager. Showing and animating take frames, so the tests advance the engine by
 * ticks, seconds or a condition before they read results.
 */
#include "core/ui/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentPaths.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/transact/CurtainSlide.h"
#include "game/transact/TransactCurtain.h"
#include "game/transact/TransactPanel.h"
#include "game/transact/TransactPanelTemplate.h"

#include <gtest/gtest.h>

namespace zaffle {
namespace {

namespace engine = varno::engine;

// The real curtain: its template and content files, shown by a panel manager.
class TransactPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The real template; a test may ask for a panel show animation on top, which tells
        // an instant show (it jumps to its end pose) from an animated one.
        engine::ObjectTemplate t = TransactPanelTemplate::Make();
        // The init-capture copies the original build function before the assignment replaces it,
        // so the wrapper can still call it. Because `this` is captured, withPanelAnimator is read
        // when a panel is built, not here; a test can therefore set the flag after SetUp, as long
        // as it does so before the first show.
        t.build = [this, build = t.build](const engine::ObjectTemplate& self, engine::Transform* parent) {
            engine::GameObject* root = build(self, parent);
            if (withPanelAnimator) {
                auto& animator = root->AddComponent<engine::Animator>(
                    engine::LoadAnimatorController(engine::ContentPath("ui/animators/UIPanelAnim.json")));
                root->GetComponent<TransactPanel>()->m_animators.emplace_back(
                    &animator, varno::UIPanelAnimator::Config{}, varno::UIPanelAnimator::Config{});
            }
            return root;
        };
        engine.Get<engine::TemplateRegistry>().Register(std::move(t));
        engine::Catalog catalog;
        engine::CatalogEntry entry;
        entry.guid = std::string(TransactPanelTemplate::kGuid);
        entry.address = "TransactPanel";
        entry.kind = engine::AssetKind::ObjectTemplate;
        entry.templateName = TransactPanelTemplate::kName;
        entry.file = "ui/panels/transact_panel.json";
        // The GUID and the template name must match the registrations around this entry. If either
        // differs, the manager cannot get from TransactPanel::kFullName to the template.
        ASSERT_TRUE(catalog.Add(std::move(entry)));
        engine.Get<engine::AssetStore>().SetCatalog(std::move(catalog), engine::ContentPath(""));
        varno::UIPanelsGuidProvider::Register(
            "Tests.Transact", {{TransactPanel::kFullName, std::string(TransactPanelTemplate::kGuid)}});
        ui = &engine::GameObject::Create("UIManager")->AddComponent<varno::UIManager>();
        // Counts show events, which lets tests tell an update of the existing panel from a second
        // show.
        ui->EventPanelShow.Subscribe([this](varno::UIPanel*) { ++panelShows; });
    }
    // The provider is registered through a static call and is not owned by the engine member, so
    // it has to be removed by the same key for the next test to register it again.
    void TearDown() override { varno::UIPanelsGuidProvider::Unregister("Tests.Transact"); }

    // Null until the manager holds the panel. State, Slide and CurtainPosition dereference the
    // result, so they may only be used once it exists.
    TransactPanel* Panel() const { return ui->TryGetPanel<TransactPanel>(); }
    std::string State() const { return std::string(Panel()->m_animator->GetCurrentStateName()); }
    CurtainSlide& Slide() const { return *Panel()->gameObject().GetComponentInChildren<CurtainSlide>(); }
    engine::Vector2 CurtainPosition() const {
        return engine::RectTransform::Of(Slide().gameObject())->anchoredPosition();
    }

    // Shown through the curtain procedure, then run until the clip it started has ended.
    void Settle(bool isOpen) {
        SetTransactPanelOpen(*ui, isOpen);
        // Panel() is tested first because the panel may not exist during the early frames, and
        // State() would then dereference null.
        ASSERT_TRUE(engine.RunUntil([&] { return Panel() && State() == (isOpen ? "Open" : "Closed"); }, 600));
    }

    engine::Engine engine;
    varno::UIManager* ui = nullptr;
    int panelShows = 0;
    bool withPanelAnimator = false;
};

// The flag is written as True or False with a capital, which plain stream output of a bool would
// not give.
TEST_F(TransactPanelTest, DataHasItsTextForm) {
    EXPECT_EQ(TransactPanel::TransactData(true).ToString(), "[TransactData IsOpen=True]");
    EXPECT_EQ(TransactPanel::TransactData(false).ToString(), "[TransactData IsOpen=False]");
}

TEST_F(TransactPanelTest, ClosingWhileNotShownShowsItInstantlyWithTheClosingClip) {
    withPanelAnimator = true;
    EXPECT_FALSE(ui->IsShow<TransactPanel>());
    SetTransactPanelOpen(*ui, false);
    ASSERT_TRUE(engine.RunUntil([&] { return ui->IsShow<TransactPanel>(); }, 600));
    EXPECT_EQ(panelShows, 1);
    // The extra animator is the one added by the fixture's build wrapper. Speed 0 together with
    // use_instance marks the instant show; an animated show would leave the animator running.
    engine::Animator* showAnimator = Panel()->m_animators.at(0).GetAnimator();
    EXPECT_TRUE(showAnimator->GetBool("use_instance"));
    EXPECT_EQ(showAnimator->speed(), 0.0f);
    EXPECT_FALSE(Panel()->IsOpen());
    EXPECT_EQ(Panel()->State(), varno::UIPanel::PanelState::Show);
    ASSERT_TRUE(engine.RunUntil([&] { return State() == "Closing"; }, 5));
    // Two different questions are asked here: ui->IsShow tells whether the manager shows the
    // panel, while the panel's own IsShow turns true only after the closing clip has ended.
    ASSERT_TRUE(engine.RunUntil([&] { return Panel()->IsShow(); }, 120));
    EXPECT_EQ(State(), "Closed");
}

// The second request arrives before the first show has finished. It must not cause another show,
// and the later value wins: one show event, and IsOpen false.
TEST_F(TransactPanelTest, ARequestWhileTheCurtainIsStillComingUpIsAppliedOnceItIsThere) {
    SetTransactPanelOpen(*ui, true);
    SetTransactPanelOpen(*ui, false);  // the show above has not finished yet
    ASSERT_TRUE(engine.RunUntil([&] { return ui->IsShow<TransactPanel>(); }, 600));
    engine.RunFrames(2);
    EXPECT_EQ(panelShows, 1);
    EXPECT_FALSE(Panel()->IsOpen());
}

TEST_F(TransactPanelTest, ClosingWhileShownOnlyUpdatesTheSamePanelAtOnce) {
    Settle(true);
    TransactPanel* panel = Panel();
    const int showsBefore = panelShows;
    // Moves the panel behind its siblings, so that the index check below proves the call brings it
    // back to the front, at childCount - 1.
    panel->transform().SetAsFirstSibling();

    SetTransactPanelOpen(*ui, false);
    EXPECT_EQ(Panel(), panel);
    EXPECT_FALSE(panel->IsOpen());  // within the call, not a frame later
    EXPECT_EQ(panel->transform().GetSiblingIndex(), panel->transform().parent()->childCount() - 1);
    // The data changes inside the call, but the animator needs a frame to enter the closing state.
    engine.Tick();
    EXPECT_EQ(State(), "Closing");
    EXPECT_EQ(panelShows, showsBefore);
    EXPECT_EQ(Panel(), panel);
}

// IsShow means that the curtain covers the screen, so it is false after opening and true after
// closing. It keeps its old value during a clip, and the finish event is raised just before it
// changes: the end of closing still reads "open", and the end of opening still reads "covered".
TEST_F(TransactPanelTest, IsShowChangesOnlyWhenAClipReportsItsEnd) {
    Settle(true);
    TransactPanel* panel = Panel();
    EXPECT_FALSE(panel->IsShow());
    std::vector<std::string> events;
    panel->EventCloseAnimationFinished.Subscribe([&](TransactPanel* p) {
        events.push_back(p->IsShow() ? "close:covered" : "close:open");  // raised before the flag moves
    });
    panel->EventOpenAnimationFinished.Subscribe(
        [&](TransactPanel* p) { events.push_back(p->IsShow() ? "open:covered" : "open:open"); });

    SetTransactPanelOpen(*ui, false);
    engine.RunSeconds(0.3);  // mid-clip
    EXPECT_EQ(State(), "Closing");
    EXPECT_FALSE(panel->IsShow());
    ASSERT_TRUE(engine.RunUntil([&] { return panel->IsShow(); }, 120));

    SetTransactPanelOpen(*ui, true);
    engine.RunSeconds(0.3);
    EXPECT_EQ(State(), "Opening");
    EXPECT_TRUE(panel->IsShow());
    ASSERT_TRUE(engine.RunUntil([&] { return !panel->IsShow(); }, 120));
    EXPECT_EQ(events, (std::vector<std::string>{"close:open", "open:covered"}));
}

// The continuation runs on its own delay and not on the clip's end. It has not run after 0.9 s,
// has run once after 1.1 s, and does not run again in the next two seconds.
TEST_F(TransactPanelTest, ContinuationRunsOneSecondLaterWhateverTheCurtainDoes) {
    Settle(true);
    // A curtain that never finishes its clip does not hold the continuation back.
    Panel()->m_animator->SetSpeed(0.0f);
    int calls = 0;
    SetTransactPanelOpen(*ui, false, [&] { ++calls; });
    engine.RunSeconds(0.9);
    EXPECT_EQ(calls, 0);
    engine.RunSeconds(0.2);
    EXPECT_EQ(calls, 1);
    // With the animator speed at 0 the closing clip never reports its end, so the flag stays false
    // although the continuation has already run.
    EXPECT_FALSE(Panel()->IsShow());
    engine.RunSeconds(2.0);
    EXPECT_EQ(calls, 1);

    // And a panel that is not on screen yet: shown and continued all the same.
    ui->HidePanel<TransactPanel>();
    // Waits until the manager has dropped the panel, so the next request takes the path of a fresh
    // show and not the update path.
    ASSERT_TRUE(engine.RunUntil([&] { return ui->Panels().empty(); }, 600));
    SetTransactPanelOpen(*ui, true, [&] { ++calls; });
    engine.RunSeconds(1.05);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(ui->IsShow<TransactPanel>());
}

TEST_F(TransactPanelTest, CurtainCoversTheScreenWhenClosedAndSlidesAwayWhenOpen) {
    Settle(false);
    // With anchors stretched from (0,0) to (1,1), a zero offset makes the curtain fill its parent.
    // Open means the same rectangle moved up by 1920.
    EXPECT_EQ(CurtainPosition(), engine::Vector2(0.0f, 0.0f));
    auto* curtain = engine::RectTransform::Of(Slide().gameObject());
    EXPECT_EQ(curtain->anchorMin(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(curtain->anchorMax(), engine::Vector2(1.0f, 1.0f));

    SetTransactPanelOpen(*ui, true);
    engine.RunSeconds(0.35);
    const float midway = CurtainPosition().y;
    // The bounds stay 100 away from both ends, 0 and 1920, so the check proves movement without
    // depending on the exact curve.
    EXPECT_GT(midway, 100.0f);
    EXPECT_LT(midway, 1820.0f);
    ASSERT_TRUE(engine.RunUntil([&] { return State() == "Open"; }, 120));
    // One more frame after the state change, so that the final pose has been applied before the
    // position is read.
    engine.Tick();
    EXPECT_EQ(CurtainPosition(), engine::Vector2(0.0f, 1920.0f));

    // Reversed halfway, it closes from where it is rather than jumping.
    SetTransactPanelOpen(*ui, false);
    engine.RunSeconds(0.3);
    SetTransactPanelOpen(*ui, true);
    engine.Tick();
    engine.Tick();
    // Had the reversal restarted the opening from its first pose, the curtain would be near 0
    // here; had it skipped to the end, it would be at 1920.
    const float reversedAt = CurtainPosition().y;
    EXPECT_GT(reversedAt, 100.0f);
    EXPECT_LT(reversedAt, 1820.0f);
    ASSERT_TRUE(engine.RunUntil([&] { return State() == "Open"; }, 120));
}

TEST_F(TransactPanelTest, TemplateReadsItsContentValues) {
    auto& templates = engine.Get<engine::TemplateRegistry>();
    // A copy of the registered template, so the overrides below do not change the registry's own
    // entry.
    engine::ObjectTemplate t = templates.Get(TransactPanelTemplate::kName);
    t.values["m_layerOrder"] = 7;
    // One value table feeds both components: the layer order reaches the panel on the root, and
    // the open position reaches the CurtainSlide below it.
    t.values["m_openPosition"] = {0, -1920};
    engine::GameObject* root = engine::Instantiate(t);
    ASSERT_NE(root, nullptr);
    auto* panel = root->GetComponent<TransactPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPanelOrder(), 7);
    ASSERT_NE(panel->m_animator, nullptr);
    EXPECT_TRUE(panel->m_animator->HasParameter(TransactPanel::kOpenTrigger));
    EXPECT_TRUE(panel->m_animator->HasParameter(TransactPanel::kCloseTrigger));
    EXPECT_EQ(root->GetComponentInChildren<CurtainSlide>()->m_openPosition, engine::Vector2(0.0f, -1920.0f));
}

}  // namespace
}  // namespace zaffle
