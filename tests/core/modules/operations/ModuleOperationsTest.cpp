/*
 * Runs the operations that show and hide modules against a real controller and panel manager, with
 * small modules and interfaces made for the purpose. A test sets the loader configurations, calls
 * Finish, adds modules and then runs an operation to its end. The cases cover the loading panel
 * around a show, missing or withdrawn configurations, a hide joined with showing another module or
 * a panel, and interfaces with and without a start panel. Completion of an operation and
 * disappearance of a panel are separate moments, so many checks wait for further frames.
 */
#include "../../ui/UiTestFixture.h"
#include "OperationsFixture.h"

#include "core/modules/ui/ModuleUi.h"
#include "engine/runtime/Engine.h"

namespace varno::testing {
namespace {

class MenuModule final : public Module {
public:
    using ClassChain = std::tuple<MenuModule>;

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<MenuModule>(c); }
};

// Takes a second to load its assets, so the loading panel's visual comes up meanwhile.
class SlowModule final : public Module {
public:
    using ClassChain = std::tuple<SlowModule>;
    bool loadingDone = false;

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<SlowModule>(c); }
    // Only notes when loading should end. Update reports it later, so the module stays in its
    // loading state across many frames.
    void OnLoadAssets() override { m_loadAt = engine::Time::TimeSinceStart() + 1.0; }
    void Update() override {
        if (m_loadAt >= 0 && engine::Time::TimeSinceStart() >= m_loadAt) {
            // Cleared before reporting, so the end of loading is reported once per request. A
            // negative time means that nothing is pending.
            m_loadAt = -1;
            loadingDone = true;
            OnAssetsLoaded(true);
        }
    }

private:
    double m_loadAt = -1;
};

// Shared by the catalog entry and by PopupUi's start panel; the two have to agree for the panel to
// be found.
inline constexpr const char* kPopupGuid = "0a0000000000000000000000000000a1";

class PopupModule final : public Module {
public:
    using ClassChain = std::tuple<PopupModule>;

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<PopupModule>(c); }
};

// The panel's data is tied to PopupModule, which lets a test check that the panel was handed the
// module that opened it.
struct PopupPanel : UiPanel<ModuleUiPanelData<PopupModule>> {
    static constexpr const char* kFullName = "Tests.PopupPanel";
};

class PopupUi final : public ModuleUi<PopupModule> {
public:
    using ClassChain = std::tuple<PopupUi>;
    // Set in the constructor, so the reference is in place before the interface is bound or shown.
    PopupUi() { m_startPanelRef = PanelAssetReference(kPopupGuid); }

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<PopupUi>(c); }
};

// An interface without a start panel: its module loads at once but never reports its show.
class BareUi final : public ModuleUi<MenuModule> {
public:
    using ClassChain = std::tuple<BareUi>;

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<BareUi>(c); }
};

class ModuleOperationsTest : public OperationsFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because AddPanel works on the engine's registries.
        OperationsFixture::SetUp();
        AddPanel(PanelTemplate<PopupPanel>("PopupPanel", 3), kPopupGuid);
        AddPanel(PanelTemplate<PlainPanel>("PlainPanel", 1), kPlainGuid);
    }
    void AddPanel(engine::ObjectTemplate panelTemplate, const char* guid) {
        engine::CatalogEntry entry;
        entry.guid = guid;
        entry.address = panelTemplate.name;
        entry.kind = engine::AssetKind::ObjectTemplate;
        // The guid leads to this entry, and the entry leads to the template by name. The name is
        // copied here because the template is moved away just below.
        entry.templateName = panelTemplate.name;
        engine.Get<engine::TemplateRegistry>().Register(std::move(panelTemplate));
        // The catalog is taken, extended and set again, so panels added earlier stay in it.
        auto catalog = engine.Get<engine::AssetStore>().GetCatalog();
        ASSERT_TRUE(catalog.Add(entry));
        engine.Get<engine::AssetStore>().SetCatalog(std::move(catalog), engine::ContentPath(""));
    }
    std::shared_ptr<ShowModuleOperation> MakeShow(const std::string& name, BaseModule::ArgsPtr args = nullptr) {
        return app.Resolve<ShowModuleOperation::Factory>().CreateOperation(name, std::move(args));
    }
    std::shared_ptr<HideModuleOperation> MakeHide(Module& module) {
        return app.Resolve<HideModuleOperation::Factory>().CreateOperation(module);
    }
    template <typename T>
    T& ModuleOf(engine::GameObject& root) {
        // The component has to be on this root, so ask only for a class that was passed to
        // AddModule.
        return *root.GetComponent<T>();
    }
};

TEST_F(ModuleOperationsTest, ShowsARegisteredModuleBehindTheLoadingPanel) {
    // The configurations are set before Finish, as in the other tests that need them.
    loaderConfigs->SetConfigs({MakeConfig("MenuModule")});
    Finish();
    auto& menu = ModuleOf<MenuModule>(AddModule<MenuModule>("Menu"));
    int visuals = 0;
    app.Resolve<UILoadingAwaiter>().LoadingVisualShow.Subscribe([&] { ++visuals; });

    auto show = MakeShow("MenuModule");
    EXPECT_EQ(Run(show), std::optional<bool>(true));
    EXPECT_TRUE(menu.IsShowed().Value());
    // The operation can complete while the loading panel is still leaving, so its end is awaited
    // before the visuals are counted.
    RunUntil([&] { return !LoadingShown(); });
    EXPECT_EQ(visuals, 0);  // a quick change never shows the spinner
    for (const char* step : {"Module 'MenuModule': loading panel up", "Module 'MenuModule': loaded",
                             "Module 'MenuModule': loading panel down", "Module 'MenuModule': shown"})
        EXPECT_TRUE(log.Contains(step)) << step;
}

TEST_F(ModuleOperationsTest, DontHideLoadingLeavesTheLoadingPanelUp) {
    loaderConfigs->SetConfigs({MakeConfig("MenuModule")});
    Finish();
    auto& menu = ModuleOf<MenuModule>(AddModule<MenuModule>("Menu"));
    auto show = MakeShow("MenuModule");
    show->DontHideLoading();
    EXPECT_EQ(Run(show), std::optional<bool>(true));
    // Sixty further frames give an unwanted hide the time to happen; a check right after Run would
    // prove little.
    engine.RunFrames(60);
    EXPECT_TRUE(menu.IsShowed().Value());
    EXPECT_TRUE(ui->IsShow<LoadingPanel>());
}

TEST_F(ModuleOperationsTest, AModuleWithoutConfigurationFailsAndLeavesTheLoadingPanelUp) {
    Finish();
    // Asked directly, the controller answers with null. The operation turns the same refusal into
    // a false result.
    EXPECT_EQ(controller->TryShowModule("RateUsModule"), nullptr);
    auto show = MakeShow("RateUsModule");
    EXPECT_EQ(Run(show), std::optional<bool>(false));
    engine.RunFrames(30);
    EXPECT_TRUE(ui->IsShow<LoadingPanel>());
    EXPECT_TRUE(log.Contains("Module 'RateUsModule' has no configuration"));
}

TEST_F(ModuleOperationsTest, ARefusedCheckAtTheEndTakesTheLoadingPanelDownAndFails) {
    auto config = MakeConfig("MenuModule");
    loaderConfigs->SetConfigs({config});
    Finish();
    auto& menu = ModuleOf<MenuModule>(AddModule<MenuModule>("Menu"));
    auto show = MakeShow("MenuModule");
    // Executed by hand and not through Run, because the configuration has to vanish between the
    // start and the end of the operation.
    show->Execute();
    // The configuration goes away while the operation waits for its frame.
    loaderConfigs->SetConfigs({});
    std::optional<bool> result;
    // Subscribing after Execute is early enough here, since the operation is still waiting for its
    // frame.
    show->Completed.Subscribe([&](ICommand&, bool r) { result = r; });
    RunUntil([&] { return result.has_value(); });
    EXPECT_FALSE(*result);
    EXPECT_FALSE(menu.IsShowed().Value());
    // Unlike a module that had no configuration from the beginning, a refusal at the end does
    // remove the loading panel.
    RunUntil([&] { return !LoadingShown(); });
}

TEST_F(ModuleOperationsTest, HideWithShowHidesTheOldModuleWhenTheLoadingVisualComesUp) {
    loaderConfigs->SetConfigs({MakeConfig("MenuModule", LoadingModuleConfig::Mode::None),
                               MakeConfig("SlowModule", LoadingModuleConfig::Mode::None)});
    Finish();
    auto& menu = ModuleOf<MenuModule>(AddModule<MenuModule>("Menu"));
    auto& slow = ModuleOf<SlowModule>(AddModule<SlowModule>("Slow"));
    ASSERT_EQ(Run(MakeShow("MenuModule")), std::optional<bool>(true));

    auto hide = MakeHide(menu);
    // Adds the second module to the hide operation before it runs; the result tells whether the
    // controller's check allowed it.
    ASSERT_TRUE(hide->AndShowModule("SlowModule"));
    // Both start as true, so the expectations below also fail if the visual never comes up.
    // SlowModule's one-second load gives it the time to appear.
    bool menuShownAtVisual = true, slowShownAtVisual = true;
    app.Resolve<UILoadingAwaiter>().LoadingVisualShow.Subscribe([&] {
        menuShownAtVisual = menu.IsShowed().Value();
        slowShownAtVisual = slow.IsShowed().Value();
    });
    // Counted across the whole run, because the module could be hidden at the visual and again in
    // the last step.
    int hides = 0;
    controller->OnModuleHideEvent.Subscribe([&](Module&) { ++hides; });
    EXPECT_EQ(Run(hide), std::optional<bool>(true));
    EXPECT_FALSE(menuShownAtVisual);  // gone behind the visual, before the new module loaded
    EXPECT_FALSE(slowShownAtVisual);
    EXPECT_TRUE(slow.loadingDone);
    EXPECT_TRUE(slow.IsShowed().Value());
    EXPECT_FALSE(menu.IsShowed().Value());
    EXPECT_EQ(hides, 1);  // the final hide step does nothing more
}

TEST_F(ModuleOperationsTest, AndShowModuleWithARefusedCheckChangesNothing) {
    loaderConfigs->SetConfigs({MakeConfig("MenuModule")});
    Finish();
    auto& menu = ModuleOf<MenuModule>(AddModule<MenuModule>("Menu"));
    ASSERT_EQ(Run(MakeShow("MenuModule")), std::optional<bool>(true));
    auto hide = MakeHide(menu);
    // RateUsModule has no configuration, so nothing is joined to the operation. It then runs as a
    // plain hide and still succeeds.
    EXPECT_FALSE(hide->AndShowModule("RateUsModule"));
    EXPECT_EQ(Run(hide), std::optional<bool>(true));
    EXPECT_FALSE(menu.IsShowed().Value());
}

TEST_F(ModuleOperationsTest, AndShowPanelHidesTheModuleOnceThePanelIsThere) {
    loaderConfigs->SetConfigs({MakeConfig("MenuModule", LoadingModuleConfig::Mode::None)});
    Finish();
    auto& menu = ModuleOf<MenuModule>(AddModule<MenuModule>("Menu"));
    ASSERT_EQ(Run(MakeShow("MenuModule")), std::optional<bool>(true));

    // Template not loaded yet: the module hides when it has loaded.
    auto hide = MakeHide(menu);
    hide->AndShowPanel(kPlainGuid, nullptr, nullptr, {}, false);
    // Naming the panel hides nothing yet; the module goes only once the operation runs.
    EXPECT_TRUE(menu.IsShowed().Value());
    EXPECT_EQ(Run(hide), std::optional<bool>(true));
    EXPECT_FALSE(menu.IsShowed().Value());
    // The hide can finish before the panel is visible, so the panel is awaited on its own.
    RunUntil([&] { return ui->IsShow(kPlainGuid); });

    // Already shown: the update comes back and the module hides after it.
    ASSERT_EQ(Run(MakeShow("MenuModule")), std::optional<bool>(true));
    // The menu is up again and the panel never left, so this run takes the path for a panel that
    // is already shown.
    auto again = MakeHide(menu);
    again->AndShowPanel(kPlainGuid, nullptr, nullptr, {}, false);
    EXPECT_EQ(Run(again), std::optional<bool>(true));
    EXPECT_FALSE(menu.IsShowed().Value());
    EXPECT_TRUE(ui->IsShow(kPlainGuid));
}

TEST_F(ModuleOperationsTest, AModuleInterfaceShowsAndHidesItsPanelWithTheModule) {
    loaderConfigs->SetConfigs({MakeConfig("PopupModule", LoadingModuleConfig::Mode::None)});
    Finish();
    auto& root = AddModule<PopupModule, PopupUi>("Popup");
    auto& module = ModuleOf<PopupModule>(root);
    auto& popupUi = ModuleOf<PopupUi>(root);
    EXPECT_TRUE(module.Dependent());
    // The container stores the interface by its base class, so the pointer is cast to that base
    // before comparing.
    EXPECT_EQ(controller->Container().GetContainer(module).Ui, static_cast<DependedUiBase*>(&popupUi));

    ASSERT_EQ(Run(MakeShow("PopupModule")), std::optional<bool>(true));
    // The module's show may be reported before the panel is up, so the panel is awaited before its
    // data is read.
    RunUntil([&] { return ui->IsShow(kPopupGuid); });
    auto* panel = ui->TryGetPanel<PopupPanel>(kPopupGuid);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Data(), nullptr);
    EXPECT_EQ(panel->Data()->Module, &module);
    EXPECT_TRUE(popupUi.IsShowed().Value());

    ASSERT_EQ(Run(MakeHide(module)), std::optional<bool>(true));
    EXPECT_FALSE(popupUi.IsShowed().Value());
    // Waits for both steps: the panel no longer counts as shown, and its object is gone.
    RunUntil([&] { return !ui->IsShow(kPopupGuid) && ui->TryGetPanel(kPopupGuid) == nullptr; });
}

TEST_F(ModuleOperationsTest, AnInterfaceWithoutPanelLoadsAtOnceButNeverReportsTheShow) {
    Finish();
    auto& root = AddModule<MenuModule, BareUi>("Bare");
    auto& module = ModuleOf<MenuModule>(root);
    bool loaded = false, showed = false;
    module.LoadAssets(nullptr, [&](bool result, BaseModule&) { loaded = result; });
    // No frame has run since LoadAssets was called, so the callback must have come inside that
    // call.
    EXPECT_TRUE(loaded);
    module.Show([&] { showed = true; });
    engine.RunFrames(10);
    EXPECT_TRUE(ModuleOf<BareUi>(root).IsShowed().Value());
    // The interface counts as shown, yet the callback stays silent. Code that waits for it would
    // not go on with such an interface.
    EXPECT_FALSE(showed);
}

}  // namespace
}  // namespace varno::testing
