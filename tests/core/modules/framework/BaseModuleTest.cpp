/*
 * Checks the life of a single module: when its subscriptions end, when load and show callbacks
 * fire, which of its classes get bound in its container, and how typed arguments are created,
 * cleared and checked. Small module classes, each built for one of these questions, are added
 * through the fixture after `Finish`. A validator with typed arguments is tested at the end
 * without any module.
 */
#include "ModulesFixture.h"

#include "core/modules/framework/ModuleShowValidator.h"
#include "core/modules/framework/ModuleWithArgs.h"
#include "core/storage/InvalidCastError.h"

namespace varno::testing {
namespace {

// Subscribes to `source` in OnInit and in OnShow and counts what reaches it.
class CountingModule final : public Module {
public:
    using ClassChain = std::tuple<CountingModule>;
    // Must point to a live property before a module is initialised or shown, because `OnInit` and
    // `OnShow` dereference it. It is static because `AddModule` creates the component without
    // passing arguments.
    static inline engine::ReactiveProperty<int>* source = nullptr;
    int initHeard = 0, showHeard = 0;

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<CountingModule>(c); }
    void OnInit() override {
        Module::OnInit();
        Subscribe<int>(*source, [this](const int&) { ++initHeard; });
    }
    void OnShow() override {
        Module::OnShow();
        Subscribe<int>(*source, [this](const int&) { ++showHeard; });
    }
};

class IScore {
public:
    virtual ~IScore() = default;
};

// An intermediate class abstract by intent only, and one abstract in the C++ sense.
class MidModule : public Module {};
class PureModule : public MidModule {
public:
    virtual void Pure() = 0;
};
// `PureModule` is left out of the binding because C++ itself reports it as abstract. `MidModule`
// could be instantiated as far as the language knows, so it has to be listed in `AbstractClasses`
// to be skipped.
class ChainModule final : public PureModule, public IScore {
public:
    using ClassChain = std::tuple<ChainModule, PureModule, MidModule>;
    using AbstractClasses = std::tuple<MidModule>;
    using Interfaces = std::tuple<IScore>;
    void Pure() override {}

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<ChainModule>(c); }
};

// Not listed as abstract by `LeafModule`, so it is bound and resolves to the leaf instance.
class ConcreteMid : public Module {};
class LeafModule final : public ConcreteMid {
public:
    using ClassChain = std::tuple<LeafModule, ConcreteMid>;

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<LeafModule>(c); }
};

struct ShopArgs : BaseModule::AbstractArgs {
    int tab = 0;
};
// A valid argument type that is not `ShopArgs`, used to provoke the failed cast.
struct OtherArgs : BaseModule::AbstractArgs {};

class ArgsModule final : public ModuleWithArgs<ShopArgs> {
public:
    using ClassChain = std::tuple<ArgsModule, ModuleWithArgs<ShopArgs>>;

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<ArgsModule>(c); }
    std::shared_ptr<ShopArgs> CreateDefaultModuleArgs() override {
        auto args = std::make_shared<ShopArgs>();
        // Differs from the 0 that `ShopArgs` starts with, so a test can tell that this override
        // supplied the arguments.
        args->tab = 7;
        return args;
    }
};

class BaseModuleTest : public ModulesFixture {};

TEST_F(BaseModuleTest, ShowSubscriptionsEndWithHideAndInitOnesWithDestruction) {
    engine::ReactiveProperty<int> value{0};
    CountingModule::source = &value;
    Finish();
    auto& root = AddModule<CountingModule>("Counting");
    auto& module = *root.GetComponent<CountingModule>();
    EXPECT_EQ(module.CurrentSubscriptionStage(), SubscriptionStage::Inactive);

    module.Show(nullptr);
    EXPECT_EQ(module.CurrentSubscriptionStage(), SubscriptionStage::Show);
    value.SetValue(1);
    module.Hide();
    // The show subscription is gone by now but the init one still hears this value.
    value.SetValue(2);
    EXPECT_EQ(module.showHeard, 2) << "current value on subscribing, then 1; nothing after Hide";
    // Three values: 0 on subscribing, then 1 and 2.
    EXPECT_EQ(module.initHeard, 3);

    engine::DestroyImmediate(&root);
    // Destroying the module must release the init subscription too, or the property would keep a
    // callback into a dead object.
    EXPECT_FALSE(value.HasObservers());
}

TEST_F(BaseModuleTest, LoadAndShowCompleteAtOnceUnlessDependent) {
    Finish();
    auto& module = *AddModule<LeafModule>("Leaf").GetComponent<LeafModule>();
    int loaded = 0, showed = 0;
    // Adds 1 only if loading succeeded and the reported part is this very module.
    module.LoadAssets(nullptr, [&](bool result, BaseModule& part) { loaded += result && &part == &module; });
    module.Show([&] { ++showed; });
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(showed, 1);
    EXPECT_TRUE(module.LoadingAssets().Value());
    EXPECT_TRUE(module.IsShowed().Value());

    module.Hide();
    // From here on the module no longer completes by itself: the callbacks are held until
    // `OnAssetsLoaded` and `OnShowed` are called from outside.
    module.SetDependent(true);
    module.LoadAssets(nullptr, [&](bool, BaseModule&) { ++loaded; });
    module.Show([&] { ++showed; });
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(showed, 1);
    module.OnAssetsLoaded(true);
    module.OnShowed();
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(showed, 2);
}

TEST_F(BaseModuleTest, SetStateSwitchesCameraAndEnvironment) {
    Finish();
    auto& root = AddModule<LeafModule>("Leaf");
    auto& module = *root.GetComponent<LeafModule>();
    auto* environment = engine::GameObject::Create("Environment");
    // `SetCamera` needs only something that can be enabled and disabled, so a context without a
    // container serves as the camera.
    auto& camera = root.AddComponent<ModuleContext>(ModuleContext::Kind::Object, nullptr);  // any behaviour
    module.SetEnvironment(environment);
    module.SetCamera(&camera);

    module.Show(nullptr);
    EXPECT_TRUE(environment->activeSelf());
    EXPECT_TRUE(camera.enabled());
    module.Hide();
    EXPECT_FALSE(environment->activeSelf());
    EXPECT_FALSE(camera.enabled());
}

TEST_F(BaseModuleTest, AClassChainBindsOnlyItsNonAbstractClasses) {
    Finish();
    auto& root = AddModule<ChainModule>("Chain");
    auto& module = *root.GetComponent<ChainModule>();
    engine::DiContainer& c = *module.Container();

    EXPECT_EQ(&c.Resolve<Module>(), &module);
    // The same instance is also bound under its class name, which keeps it distinct when several
    // modules are looked up as `Module`.
    EXPECT_EQ(&c.ResolveId<Module>("ChainModule"), &module);
    EXPECT_EQ(&c.Resolve<ChainModule>(), &module);
    // `IScore` is a second base, so its subobject has its own address; the cast gives the pointer
    // that the binding must return.
    EXPECT_EQ(&c.Resolve<IScore>(), static_cast<IScore*>(&module));
    EXPECT_FALSE(c.HasBinding<PureModule>());
    EXPECT_FALSE(c.HasBinding<MidModule>());

    auto& leaf = *AddModule<LeafModule>("Leaf").GetComponent<LeafModule>();
    EXPECT_EQ(&leaf.Container()->Resolve<ConcreteMid>(), &leaf);
}

TEST_F(BaseModuleTest, TypedArgumentsFollowTheShowing) {
    Finish();
    auto& module = *AddModule<ArgsModule>("Args").GetComponent<ArgsModule>();
    EXPECT_EQ(module.TypeName(), "ArgsModule");

    module.LoadAssets(nullptr, nullptr);
    module.Show(nullptr);
    ASSERT_NE(module.Args(), nullptr);
    EXPECT_EQ(module.Args()->tab, 7) << "default arguments when shown with none";
    // Hiding drops the arguments, so those of one showing cannot leak into the next.
    module.Hide();
    EXPECT_EQ(module.Args(), nullptr);
    EXPECT_EQ(module.BaseArgs(), nullptr);

    // Loading accepts arguments of the wrong type; the mismatch surfaces only when the module is
    // shown.
    module.LoadAssets(std::make_shared<OtherArgs>(), nullptr);
    EXPECT_THROW(module.Show(nullptr), InvalidCastError);
}

class TabValidator final : public ModuleShowValidatorArgs<ShopArgs> {
protected:
    // The null check comes first because the typed pointer may be empty; without it a call with no
    // arguments would dereference null.
    bool CanShowArgs(const std::shared_ptr<ShopArgs>& args) override { return args && args->tab > 0; }
};

TEST(ModuleShowValidatorTest, ChecksTypedArguments) {
    TabValidator validator;
    auto args = std::make_shared<ShopArgs>();
    EXPECT_FALSE(validator.CanShow(args));
    args->tab = 1;
    EXPECT_TRUE(validator.CanShow(args));
    // Wrong argument types raise an error instead of counting as a refusal, so a caller cannot
    // mistake one for the other.
    EXPECT_THROW(validator.CanShow(std::make_shared<OtherArgs>()), InvalidCastError);
}

}  // namespace
}  // namespace varno::testing
