/*
 * Checks the controller and its registry: showing and hiding by name, the events and signals this
 * raises, and the look-ups. Showing starts from a loader configuration, whereas hiding starts from
 * a module already registered, so show tests set configurations before `Finish` and hide tests add
 * a module after it. Fake operation factories record what they were asked for, so no module is
 * really loaded. The last test covers how module parts are collected and sorted.
 */
#include "ModulesFixture.h"

#include "core/modules/framework/IModuleLoadingWaiter.h"
#include "core/modules/framework/ModuleShowValidator.h"
#include "core/modules/framework/ModuleWithArgs.h"
#include "core/modules/loading/ModulesLoader.h"
#include "engine/debug/Log.h"
#include "engine/reactive/Subject.h"

namespace varno::testing {
namespace {

class ShopModule final : public Module {
public:
    using ClassChain = std::tuple<ShopModule>;

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<ShopModule>(c); }
};

// The interface is listed in `Interfaces` and also inherited, which lets the registry test search
// modules by what they implement.
class GameModule final : public Module, public IModuleLoadingWaiter {
public:
    using ClassChain = std::tuple<GameModule>;
    using Interfaces = std::tuple<IModuleLoadingWaiter>;
    bool NeedWaitLoadingScreen() override { return false; }

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<GameModule>(c); }
};

struct Counts {
    int added = 0, removed = 0, shown = 0, hidden = 0;
};

class ModulesControllerTest : public ModulesFixture {
protected:
    // Call after `Finish`, since `controller` is null before it, and before `AddModule`, or the
    // added event is missed.
    void Watch() {
        controller->ModuleAddedEvent.Subscribe([this](Module&) { ++counts.added; });
        controller->ModuleRemoveEvent.Subscribe([this](Module&) { ++counts.removed; });
        controller->OnModuleShowEvent.Subscribe([this](Module&) { ++counts.shown; });
        controller->OnModuleHideEvent.Subscribe([this](Module&) { ++counts.hidden; });
    }
    Counts counts;
};

TEST_F(ModulesControllerTest, ShowingAModuleWithoutConfigurationDoesNothing) {
    Finish();
    int signals = 0;
    app.Resolve<engine::SignalBus>().Subscribe<ShowModuleSignal>([&] { ++signals; });

    // A name without a configuration is an ordinary outcome here: null comes back, and neither the
    // signal nor the factory is touched.
    EXPECT_EQ(controller->TryShowModule("RateUsModule", nullptr), nullptr);
    EXPECT_EQ(signals, 0);
    EXPECT_TRUE(showFactory.names.empty());
}

TEST_F(ModulesControllerTest, ShowStartsTheOperationAndFiresTheSignal) {
    loaderConfigs->SetConfigs({MakeConfig("ShopModule")});
    Finish();
    std::vector<std::string> signalled;
    app.Resolve<engine::SignalBus>().Subscribe<ShowModuleSignal>(
        [&](const ShowModuleSignal& s) { signalled.push_back(s.ModuleName); });

    auto operation = controller->TryShowModule("ShopModule", nullptr);

    ASSERT_NE(operation, nullptr);
    // The cast holds because the fixture binds the fake factory. The operation has already been
    // executed when `TryShowModule` returns; the caller does not start it.
    EXPECT_EQ(static_cast<FakeOperation&>(*operation).executed, 1);
    EXPECT_EQ(signalled, std::vector<std::string>{"ShopModule"});
}

class RefusingValidator final : public ModuleShowValidator {
public:
    bool CanShow(const BaseModule::ArgsPtr&) override { return false; }
};

TEST_F(ModulesControllerTest, ARefusedCheckShowsNothing) {
    auto config = MakeConfig("ShopModule");
    config->SetValidator(std::make_shared<RefusingValidator>());
    loaderConfigs->SetConfigs({config});
    Finish();

    EXPECT_EQ(controller->TryShowModule(config->Name()), nullptr);
    // The validator is asked before the factory, so a refusal leaves no operation behind.
    EXPECT_TRUE(showFactory.names.empty());
}

TEST_F(ModulesControllerTest, RegistrationShowAndHideRaiseEachEventOnce) {
    Finish();
    Watch();
    auto& root = AddModule<ShopModule>("Shop");
    auto& module = *root.GetComponent<ShopModule>();
    EXPECT_EQ(counts.added, 1);
    // Both counters are only ever raised, so a sum of zero proves that each of them is zero.
    EXPECT_EQ(counts.shown + counts.hidden, 0) << "the initial IsShowed is not an event";

    module.Show(nullptr);
    module.Hide();
    EXPECT_EQ(counts.shown, 1);
    EXPECT_EQ(counts.hidden, 1);

    // Immediate destruction, so the removal can be checked on the next line without running a
    // frame.
    engine::DestroyImmediate(&root);
    EXPECT_EQ(counts.removed, 1);
    EXPECT_EQ(controller->Container().ModuleContainersCount(), 0u);
    // `TryGetModule` answers a missing name with null, where `GetModule` throws.
    EXPECT_EQ(controller->Container().TryGetModule("ShopModule"), nullptr);
}

TEST_F(ModulesControllerTest, LookUpsFindModulesByNameAndContainer) {
    Finish();
    auto& shop = *AddModule<ShopModule>("Shop").GetComponent<ShopModule>();
    auto& game = *AddModule<GameModule>("Game").GetComponent<GameModule>();
    auto& registry = controller->Container();

    EXPECT_EQ(&registry.GetModule("GameModule"), &game);
    // The registry can be searched by class name, by module and by the module's own container; all
    // three must lead to the same entry.
    EXPECT_EQ(registry.GetContainer("ShopModule").Module, &shop);
    EXPECT_EQ(registry.GetContainer(game).Module, &game);
    EXPECT_EQ(&registry.GetModule(*shop.Container()), &shop);
    EXPECT_EQ(registry.GetModulesRealisation<IModuleLoadingWaiter>(), std::vector<IModuleLoadingWaiter*>{&game});
    EXPECT_EQ(registry.GetActiveModule(), nullptr);

    // Shown in the reverse of the registration order, so the result tells the two orders apart:
    // `game` is shown first but `shop` was registered first.
    game.Show(nullptr);
    shop.Show(nullptr);
    EXPECT_EQ(registry.GetActiveModule(), &shop) << "the first registered of the shown modules";
}

TEST_F(ModulesControllerTest, MissingNamesThrowWithTheClassName) {
    Finish();
    auto& registry = controller->Container();
    // Caught by hand because the message matters as well as the type: it names the kind of thing
    // that was looked for. `FAIL` leaves the test if nothing is thrown.
    try {
        registry.GetModule("Nope");
        FAIL() << "no error";
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "Varno.Core.Modules.Module 'Nope' not found");
    }
    try {
        registry.GetContainer("Nope");
        FAIL() << "no error";
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "Varno.Core.Modules.Container 'Nope' not found");
    }
    // Unlike showing, hiding an unknown name is an error and not a null result.
    EXPECT_THROW(controller->HideModule("Nope"), KeyNotFoundError);
}

TEST_F(ModulesControllerTest, HideStartsTheOperationAndFiresTheSignal) {
    Finish();
    auto& shop = *AddModule<ShopModule>("Shop").GetComponent<ShopModule>();
    std::vector<std::string> signalled;
    app.Resolve<engine::SignalBus>().Subscribe<HideModuleSignal>(
        [&](const HideModuleSignal& s) { signalled.push_back(s.ModuleName); });

    // No configuration is set in this test: hiding needs only the registered module.
    auto operation = controller->HideModule("ShopModule");

    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(static_cast<FakeOperation&>(*operation).executed, 1);
    EXPECT_EQ(hideFactory.hidden, std::vector<Module*>{&shop});
    EXPECT_EQ(signalled, std::vector<std::string>{"ShopModule"});
}

TEST_F(ModulesControllerTest, TwoModulesInOneContainerLogAndTheFirstWins) {
    Finish();
    // Must exist before the module is added, because the error is logged during registration.
    engine::LogCapture log;
    // Both components share one object and one container. `ShopModule` is added first, so it
    // becomes the container's module and the other is only reported.
    auto& root = AddModule<ShopModule, GameModule>("Both");

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Found many modules for "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, " that: ShopModule, GameModule"));
    EXPECT_EQ(controller->Container().ModuleContainersCount(), 1u);
    EXPECT_EQ(&controller->Container().GetModule("ShopModule"), root.GetComponent<ShopModule>());
}

TEST_F(ModulesControllerTest, ASecondModuleOfTheSameNameIsRefused) {
    Finish();
    AddModule<ShopModule>("Shop");
    EXPECT_THROW(AddModule<ShopModule>("Shop again"), std::invalid_argument);
    // The refused module leaves no half-made entry: the first one is still the only container.
    EXPECT_EQ(controller->Container().ModuleContainersCount(), 1u);
}

TEST_F(ModulesControllerTest, DuplicateConfigurationNamesAreAnError) {
    loaderConfigs->SetConfigs({MakeConfig("ShopModule"), MakeConfig("ShopModule")});
    Finish();
    auto& loader = app.Resolve<ModulesLoader>();
    // Duplicates do not disturb `SetConfigs` or `Finish`; they show up when the name is looked up.
    // A name with no configuration gives null instead.
    EXPECT_THROW(loader.GetLoadModuleConfig("ShopModule"), std::logic_error);
    EXPECT_EQ(loader.GetLoadModuleConfig("Other"), nullptr);
}

}  // namespace
}  // namespace varno::testing

namespace varno::testing {
namespace {

// Derives straight from `BaseModule` and reports itself as its base class, which makes it a kind
// that the part collection does not know.
class StrayPart final : public BaseModule {
public:
    std::type_index BaseClass() const override { return typeid(StrayPart); }

protected:
    engine::ScopeBinder BindBaseClass(engine::DiContainer& c) override { return c.Bind<StrayPart>().FromInstance(*this); }
    engine::ScopeBinder BindBaseClassWithId(engine::DiContainer& c, const std::string& id) override {
        return c.Bind<StrayPart>().WithId(id).FromInstance(*this);
    }
    void OnBindingInherited(engine::ScopeBinder) override {}
};

class PlainModule final : public Module {};

TEST_F(ModulesFixture, PartsOfAnUnknownKindAreLoggedAndSortLast) {
    Finish();
    engine::LogCapture log;
    auto* root = engine::GameObject::Create("Content");
    auto& stray = root->AddComponent<StrayPart>();
    auto* child = engine::GameObject::Create("Logic", &root->transform());
    // Inactive, to show that the search also goes into objects that are switched off.
    child->SetActive(false);
    auto& module = child->AddComponent<PlainModule>();

    auto parts = CollectModuleParts({root});

    // The stray part sits on the root and the module on a child, so plain hierarchy order would
    // put the stray first; sorting by kind moves it to the end.
    EXPECT_EQ(parts, (std::vector<BaseModule*>{&module, &stray})) << "inactive children included";
    // The text stops at the enclosing namespace because the spelling of an unnamed namespace
    // differs between compilers.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unknown base type for varno::testing::"));
}

}  // namespace
}  // namespace varno::testing
