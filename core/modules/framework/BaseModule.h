#pragma once
// BaseModule: the base of every part of a module (its logic, its view, its user interface).
//
// A part moves through the subscription stages None -> Inactive (injected) -> Show -> Inactive
// -> None (destroyed). What it subscribes is filed under the stage current at that moment, so
// subscriptions made while shown are released by Hide and those made while inactive when the
// part is destroyed.
//
// Binding: C++ has no reflection, so a concrete part declares its class chain from itself up
// to (not including) its registry base class, and overrides BindClassChain:
//
//     class ShopModule final : public ModuleWithArgs<ShopArgs> {
//     public:
//         using ClassChain = std::tuple<ShopModule, ModuleWithArgs<ShopArgs>>;
//         using Interfaces = std::tuple<IModuleLoadingWaiter>;     // optional
//         using AbstractClasses = std::tuple<>;                    // optional, see below
//     protected:
//         void BindClassChain(engine::DiContainer& c) override { BindChain<ShopModule>(c); }
//     };
//
// Classes of the chain that are abstract in the C++ sense are skipped; a class that is
// abstract by intent only (it has no pure virtual operation) is listed in AbstractClasses.
#include "core/utils/SubscribersContainer.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>

namespace varno {

class Module;
class ModuleViewBase;  // the view part (module operations)
class DependedUiBase;  // the user-interface part (module operations)

class BaseModule : public engine::Behaviour {
public:
    static constexpr std::string_view FullName = "Varno.Core.Modules.BaseModule";

    // Base of the arguments a module is shown with.
    class AbstractArgs {
    public:
        virtual ~AbstractArgs() = default;
    };
    using ArgsPtr = std::shared_ptr<AbstractArgs>;
    using LoadCallback = std::function<void(bool result, BaseModule& module)>;
    using ShowCallback = std::function<void()>;

    ~BaseModule() override;

    SubscriptionStage CurrentSubscriptionStage() const { return m_stage; }
    const ArgsPtr& BaseArgs() const { return m_baseArgs; }
    // The run-time class name without namespace: the module's name in the registry.
    std::string TypeName() const;
    engine::IReadOnlyReactiveProperty<bool>& LoadingAssets() { return m_loadingAssets; }
    engine::IReadOnlyReactiveProperty<bool>& IsShowed() { return m_isShowed; }
    // The module's sub-container, set by InstallBindings.
    engine::DiContainer* Container() const { return m_container; }
    engine::SignalBus* SignalBus() const { return m_signalBus; }

    // The container calls it once: the part resolves what it needs (OnInject), then Init.
    void Inject(engine::DiContainer& container) final;
    void Init();
    void LoadAssets(ArgsPtr args, LoadCallback callback);
    void OnAssetsLoaded(bool result);
    void Show(ShowCallback callback);
    void OnShowed();
    void Hide();

    // Filed under the current stage.
    template <typename T, typename TCallback>
    void Subscribe(engine::IObservable<T>& observable, TCallback callback) {
        Subscribe<T>(observable, std::move(callback), SubscribersContainer::StageKey(m_stage));
    }
    template <typename T, typename TCallback>
    void Subscribe(engine::IObservable<T>& observable, TCallback callback, SubscribersContainer::Key key) {
        m_subscribers.Subscribe<T>(observable, std::function<void(const T&)>(std::move(callback)), key);
    }
    void FreeSubscribers() { m_subscribers.FreeSubscribers(SubscribersContainer::StageKey(m_stage)); }
    void FreeSubscribers(SubscribersContainer::Key key) { m_subscribers.FreeSubscribers(key); }

    // Binds this part into a module's sub-container: its registry base class, then (for a
    // derived class) the base class under the part's TypeName and the class chain.
    void InstallBindings(engine::DiContainer& container);

    // The registry base class this part is bound under.
    virtual std::type_index BaseClass() const = 0;
    // Safe down-casts for the registry (the view and interface kinds override theirs).
    virtual Module* AsModule() { return nullptr; }
    virtual ModuleViewBase* AsView() { return nullptr; }
    virtual DependedUiBase* AsUi() { return nullptr; }
    // The text form used in log lines.
    virtual std::string ToString() const { return TypeName(); }

protected:
    BaseModule() = default;

    // Resolves the part's own services; subclasses call their base's first.
    virtual void OnInject(engine::DiContainer& container) { (void)container; }
    virtual void OnInit() {}
    virtual void OnDeInit() {}
    virtual ArgsPtr CreateDefaultArgs() { return nullptr; }
    virtual void OnLoadAssets() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    // Binds the registry base class to this object (the base-class kinds implement it).
    virtual engine::ScopeBinder BindBaseClass(engine::DiContainer& container) = 0;
    virtual engine::ScopeBinder BindBaseClassWithId(engine::DiContainer& container, const std::string& id) = 0;
    // Binds the base class's interfaces to this object; the default binds none.
    virtual void BindBaseClassInterfaces(engine::DiContainer& container) { (void)container; }
    // Binds the run-time class chain; concrete subclasses override it with BindChain<Self>.
    virtual void BindClassChain(engine::DiContainer& container);

    // Hooks that let a part add options to its own bindings.
    virtual void OnBindingBase(engine::ScopeBinder binding) { OnAnyBindingBase(binding); }
    virtual void OnBindingBaseInterfaces(engine::ScopeBinder binding) { OnAnyBindingBase(binding); }
    virtual void OnBindingBaseWithId(engine::ScopeBinder binding) { OnAnyBindingBase(binding); }
    virtual void OnAnyBindingBase(engine::ScopeBinder binding) { (void)binding; }
    virtual void OnBindingInherited(engine::ScopeBinder binding) = 0;

    // The show and load callbacks kept by Show and LoadAssets.
    const ShowCallback& ShowCallbackFn() const { return m_showCallback; }

    void OnDestroy() override;

    template <typename TSelf>
    void BindChain(engine::DiContainer& container);

private:
    template <typename T, typename TTuple>
    struct Contains;
    template <typename T, typename... Ts>
    struct Contains<T, std::tuple<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};
    template <typename TSelf, typename T>
    static constexpr bool IsAbstractInChain() {
        if constexpr (std::is_abstract_v<T>) return true;
        else if constexpr (requires { typename TSelf::AbstractClasses; })
            return Contains<T, typename TSelf::AbstractClasses>::value;
        else return false;
    }
    void DeInit();

    SubscriptionStage m_stage = SubscriptionStage::None;
    ArgsPtr m_baseArgs;
    engine::ReactiveProperty<bool> m_loadingAssets{false};
    engine::ReactiveProperty<bool> m_isShowed{false};
    SubscribersContainer m_subscribers;
    LoadCallback m_loadCallback;
    ShowCallback m_showCallback;
    engine::SignalBus* m_signalBus = nullptr;
    engine::DiContainer* m_container = nullptr;
};

template <typename TSelf>
void BaseModule::BindChain(engine::DiContainer& container) {
    static_assert(std::is_base_of_v<BaseModule, TSelf>, "a module part chain starts at a BaseModule class");
    static_assert(requires { typename TSelf::ClassChain; },
                  "declare `using ClassChain = std::tuple<Self, Parents...>;` in the class");
    using Chain = typename TSelf::ClassChain;
    static_assert(std::is_same_v<std::tuple_element_t<0, Chain>, TSelf>, "a class chain starts with the class itself");
    auto& self = static_cast<TSelf&>(*this);
    [&]<typename... Ts>(std::type_identity<std::tuple<Ts...>>) {
        auto bindOne = [&]<typename T>(std::type_identity<T>) {
            if constexpr (!IsAbstractInChain<TSelf, T>()) {
                if constexpr (std::is_same_v<T, TSelf>) {
                    OnBindingInherited(container.BindInterfacesAndSelfTo<TSelf>().FromInstance(self));
                } else {
                    OnBindingInherited(container.Bind<T>().FromInstance(static_cast<T&>(self)));
                }
            }
        };
        (bindOne(std::type_identity<Ts>{}), ...);
    }(std::type_identity<Chain>{});
}

}  // namespace varno
