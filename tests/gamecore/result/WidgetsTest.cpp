/*
 * Runs the smaller result widgets one at a time on a live engine. Tests put a widget on a fresh
 * object, wire its child fields by hand and, where it takes a record, pass one through ShowWidget
 * and read back texts and active flags. The next-button tests go further: they register a panel
 * under the result panel's name, so that a click travels from the button through the widget to the
 * UI manager, which hides that panel. There the order counts, since ShowWidget has to come before
 * a click for the click to have any effect.
 */
#include "core/ui/UIManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentPaths.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/l10n/Localize.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/result/CustomResultLevelWidget.h"
#include "gamecore/result/LeaderboardPositionWidget.h"
#include "gamecore/result/ResultLevelWidget.h"
#include "gamecore/result/ResultNextButtonWidget.h"
#include "gamecore/result/ResultTitleWidget.h"
#include "gamecore/result/TargetParameterWidget.h"
#include "gamecore/result/ViewElement.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

using engine::GameObject;
using engine::RectTransform;

class ResultWidgets : public ::testing::Test {
protected:
    template <typename T>
    T& Widget(const std::string& name = "Widget") {
        return GameObject::CreateWith<RectTransform>(name)->AddComponent<T>();
    }
    template <typename TComponent>
    TComponent& Child(engine::Component& parent, const std::string& name) {
        return GameObject::CreateWith<RectTransform>(name, &parent.transform())->AddComponent<TComponent>();
    }
    // TData must be named at the call: it cannot be deduced from a lambda, and a lambda taking
    // auto& gets its type from here.
    template <typename TData>
    static std::shared_ptr<TData> Record(std::function<void(TData&)> fill) {
        auto data = std::make_shared<TData>();
        fill(*data);
        return data;
    }

    engine::Engine engine;
};

TEST_F(ResultWidgets, TitleShowsTheGroupOfTheOutcome) {
    auto& widget = Widget<ResultTitleWidget>();
    auto* win = RectTransform::Of(Child<engine::Image>(widget, "Win").gameObject());
    auto* lose = RectTransform::Of(Child<engine::Image>(widget, "Lose").gameObject());
    widget.m_winGroupRectTransform = win;
    widget.m_loseGroupRectTransform = lose;
    // The second win shows that the groups switch back and that nothing of the defeat lingers.
    for (bool isWin : {true, false, true}) {
        widget.ShowWidget(Record<ResultTitleWidgetData>([&](auto& d) { d.IsWin = isWin; }), false);
        EXPECT_EQ(win->gameObject().activeSelf(), isWin);
        EXPECT_EQ(lose->gameObject().activeSelf(), !isWin);
    }
    EXPECT_TRUE(widget.IsShowedValue());
    EXPECT_EQ(*widget.RequiredPanelDataType(), std::type_index(typeid(ResultTitleWidgetData)));
}

TEST_F(ResultWidgets, RecordOfAnotherTypeIsRefused) {
    auto& widget = Widget<ResultTitleWidget>();
    // A mismatch is reported when the record is handed over, by an exception, not by silently
    // showing nothing.
    EXPECT_THROW(widget.ShowWidget(std::make_shared<ResultLevelWidgetData>(), false), InvalidPanelDataCast);
}

TEST_F(ResultWidgets, LevelAndTargetValueTextsUseTheirFormats) {
    auto& level = Widget<ResultLevelWidget>();
    level.m_levelText = &Child<engine::Text>(level, "Text");
    level.ShowWidget(Record<ResultLevelWidgetData>([](auto& d) { d.LevelNumber = 12; }), false);
    EXPECT_EQ(level.m_levelText->text(), "Level 12");
    // The format is read on each show, so changing the field is enough; {0:00} pads 3 to 03.
    level.m_levelTextFormat = "Stage {0:00}";
    level.ShowWidget(Record<ResultLevelWidgetData>([](auto& d) { d.LevelNumber = 3; }), false);
    EXPECT_EQ(level.m_levelText->text(), "Stage 03");

    auto& target = Widget<TargetParameterWidget>();
    target.m_targetParameterValueText = &Child<engine::Text>(target, "Text");
    // Uses the widget's default format, which rounds 7.456 to two decimals.
    target.ShowWidget(Record<TargetParameterWidgetData>([](auto& d) { d.TargetParameterValue = 7.456f; }), false);
    EXPECT_EQ(target.m_targetParameterValueText->text(), "7.46 CpS");
}

TEST_F(ResultWidgets, GameLevelWidgetFillsTheLocalisedLevelNumber) {
    auto& localisation = engine.Get<engine::LocalizationManager>();
    // Sets the language explicitly, so the expected text does not depend on a default.
    ASSERT_TRUE(localisation.SetLanguage("en"));
    auto& widget = Widget<zaffle::CustomResultLevelWidget>();
    auto& label = Child<engine::Text>(widget, "LevelText");
    // The widget is given the Localize component, which sits on the same object as the text and
    // fills it for the key.
    widget.m_levelText = &label.gameObject().AddComponent<engine::Localize>("level_title");
    widget.ShowWidget(Record<ResultLevelWidgetData>([](auto& d) { d.LevelNumber = 42; }), false);
    EXPECT_EQ(label.text(), "Level 42");
    // The number stays with the text through a language change.
    ASSERT_TRUE(localisation.SetLanguage("ru"));
    EXPECT_EQ(label.text(), "Уровень 42");
}

struct PositionCase {
    int position;
    bool crown;
    const char* text;
};

// ResultWidgets is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class LeaderboardPosition : public ResultWidgets, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(LeaderboardPosition, CrownOnlyForTheFirstAndOrdinalsUpToTheFourth) {
    auto& widget = Widget<LeaderboardPositionWidget>();
    widget.m_crownImage = &Child<engine::Image>(widget, "Crown");
    widget.m_progressValueTextMeshProUGUI = &Child<engine::Text>(widget, "Text");
    // For positions 5 and 0 the expected text is empty; the old content makes sure the widget
    // really clears it and does not just leave an untouched label.
    widget.m_progressValueTextMeshProUGUI->SetText("stale");
    widget.ShowWidget(Record<LeaderboardPositionData>([](auto& d) { d.Position = GetParam().position; }), false);
    EXPECT_EQ(widget.m_crownImage->gameObject().activeSelf(), GetParam().crown);
    EXPECT_EQ(widget.m_progressValueTextMeshProUGUI->text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaderboardPosition,
                         ::testing::Values(PositionCase{1, true, "1st!"}, PositionCase{2, false, "2nd"},
                                           PositionCase{3, false, "3rd"}, PositionCase{4, false, "4th"},
                                           PositionCase{5, false, ""}, PositionCase{0, false, ""}));

TEST_F(ResultWidgets, ViewElementSwitchesBetweenItsTwoLooks) {
    auto& view = Widget<ViewElement>();
    EXPECT_FALSE(view.IsActive());  // no active look at all
    GameObject* lit = GameObject::Create("Lit", &view.transform());
    GameObject* glow = GameObject::Create("Glow", &view.transform());
    GameObject* unlit = GameObject::Create("Unlit", &view.transform());
    // Two objects in the active list, with the second one checked below, show that the switch
    // reaches past the head of the list.
    view.m_activeGameobjects = {lit, glow};
    view.m_inactiveGameobjects = {unlit};

    view.SetIsActive(false);
    EXPECT_FALSE(view.IsActive());
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_TRUE(unlit->activeSelf());
    view.SetIsActive(true);
    EXPECT_TRUE(view.IsActive());
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_FALSE(unlit->activeSelf());
}

// The result panel as the next button sees it: a panel shown under the result panel's class name.
struct FakeResultPanel : UIPanel {
    static constexpr const char* kFullName = kResultPanelFullName;
};

class NextButton : public ResultWidgets {
protected:
    static constexpr const char* kResultGuid = "0b000000000000000000000000000001";

    // Sets up the path from the class name to a panel on screen: the provider gives the id for the
    // name, the catalog entry leads from the id to the template name, and the template builds the
    // object. The names in these places must agree. The widget is then handed its button and the
    // manager directly.
    void SetUp() override {
        engine::ObjectTemplate panel;
        panel.name = "ResultPanel";
        panel.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
            auto* root = GameObject::CreateWith<RectTransform>(self.name, parent);
            root->AddComponent<FakeResultPanel>();
            return root;
        };
        engine.Get<engine::TemplateRegistry>().Register(std::move(panel));
        engine::Catalog catalog;
        engine::CatalogEntry entry;
        entry.guid = kResultGuid;
        entry.address = "ResultPanel";
        entry.kind = engine::AssetKind::ObjectTemplate;
        entry.templateName = "ResultPanel";
        ASSERT_TRUE(catalog.Add(std::move(entry)));
        engine.Get<engine::AssetStore>().SetCatalog(std::move(catalog), engine::ContentPath(""));
        UIPanelsGuidProvider::Register("Tests.ResultPanels", {{kResultPanelFullName, kResultGuid}});
        ui = &GameObject::Create("UIManager")->AddComponent<UIManager>();

        widget = &Widget<ResultNextButtonWidget>();
        button = &Child<engine::Button>(*widget, "NextButton");
        widget->m_nextButton = button;
        widget->SetUiManager(ui);
    }
    // The provider's map is static, so this group is removed to keep it from the next test.
    void TearDown() override { UIPanelsGuidProvider::Unregister("Tests.ResultPanels"); }

    void ShowResultPanel() {
        // Waits for the command and not just for IsShow, so the tests click only once the panel
        // change is complete.
        auto command = ui->ShowPanel(kResultGuid);
        ASSERT_TRUE(engine.RunUntil([&] { return command->IsCompleted(); }, 600));
        ASSERT_TRUE(ui->IsShow(kResultGuid));
    }

    UIManager* ui = nullptr;
    ResultNextButtonWidget* widget = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(NextButton, ClickHidesTheShownResultPanelOnce) {
    ShowResultPanel();
    // The widget needs no record, so null is a valid argument; showing it is what binds the click.
    widget->ShowWidget(nullptr, false);
    EXPECT_FALSE(widget->RequiredPanelDataType().has_value());
    ASSERT_TRUE(button->Click());
    ASSERT_TRUE(engine.RunUntil([&] { return ui->Panels().empty(); }, 600));

    // The click was unbound by the first one: showing the panel again and clicking leaves it.
    ShowResultPanel();
    button->Click();
    // Ten frames give a hide, had one been started, time to take effect.
    engine.RunFrames(10);
    EXPECT_TRUE(ui->IsShow(kResultGuid));
}

TEST_F(NextButton, HiddenWidgetIgnoresClicksAndNoPanelMeansNothingToHide) {
    widget->ShowWidget(nullptr, false);
    button->Click();  // no result panel on screen: nothing happens
    engine.RunFrames(5);
    EXPECT_TRUE(ui->Panels().empty());

    ShowResultPanel();
    // Shown again so that a click would be bound; the hide that follows must unbind it, or the
    // click would close the panel.
    widget->ShowWidget(nullptr, false);
    widget->HideWidget(true);
    button->Click();
    engine.RunFrames(10);
    EXPECT_TRUE(ui->IsShow(kResultGuid));
}

}  // namespace
}  // namespace varno
