/*
 * Runs a module part through its life: binding, injection, asset loading, showing, hiding and
 * destruction. The steps store their state and then call a virtual hook, and completion comes back
 * through OnAssetsLoaded and OnShowed, which run the stored callbacks. m_stage links the steps:
 * Show needs Inactive, which Init and Hide set, so a part must be injected before it can be shown.
 */
#include "core/modules/framework/BaseModule.h"

#include "engine/debug/Log.h"
#include "engine/debug/TypeName.h"

#include <typeinfo>

namespace varno {

BaseModule::~BaseModule() = default;

std::string BaseModule::TypeName() const {
    std::string name = engine::ShortTypeName(typeid(*this));
    // Template arguments keep their own namespaces out of the short form already; a
    // registry name never carries them.
    if (auto bracket = name.find('<'); bracket != std::string::npos) name.erase(bracket);
    return name;
}

void BaseModule::Inject(engine::DiContainer& container) {
    m_signalBus = &container.Resolve<engine::SignalBus>();
    OnInject(container);
    Init();
}

void BaseModule::Init() {
    // Set before OnInit, so subscriptions made there are filed under Inactive and survive Hide.
    m_stage = SubscriptionStage::Inactive;
    OnInit();
}

void BaseModule::LoadAssets(ArgsPtr args, LoadCallback callback) {
    m_loadCallback = std::move(callback);
    if (!args) args = CreateDefaultArgs();
    m_baseArgs = std::move(args);
    m_loadingAssets.SetValue(true);
    OnLoadAssets();
}

void BaseModule::OnAssetsLoaded(bool result) {
    if (m_loadCallback) m_loadCallback(result, *this);
}

void BaseModule::Show(ShowCallback callback) {
    if (m_stage != SubscriptionStage::Inactive) {
        engine::Log::Warning("{} cannot show: it is not inactive", ToString());
        return;
    }
    // Stored before OnShow, which may call OnShowed at once; the callback then runs while IsShowed
    // is still false.
    m_showCallback = std::move(callback);
    m_stage = SubscriptionStage::Show;
    OnShow();
    m_isShowed.SetValue(true);
}

void BaseModule::OnShowed() {
    if (m_showCallback) m_showCallback();
}

void BaseModule::Hide() {
    if (m_stage != SubscriptionStage::Show) return;
    // Changes while the Show subscriptions still exist, so they can react to it.
    m_isShowed.SetValue(false);
    m_subscribers.FreeSubscribers(SubscribersContainer::StageKey(SubscriptionStage::Show));
    m_stage = SubscriptionStage::Inactive;
    OnHide();
    // Dropped last, so OnHide can still read the arguments.
    m_baseArgs.reset();
}

void BaseModule::OnDestroy() { DeInit(); }

void BaseModule::DeInit() {
    // Makes a repeated call, or one before Init, do nothing.
    if (m_stage == SubscriptionStage::None) return;
    OnDeInit();
    m_subscribers.FreeSubscribers(SubscribersContainer::StageKey(SubscriptionStage::Inactive));
    m_subscribers.FreeAllSubscribers();
    m_stage = SubscriptionStage::None;
}

void BaseModule::InstallBindings(engine::DiContainer& container) {
    m_container = &container;
    OnBindingBase(BindBaseClass(container));
    // An object of exactly the base class has no further chain to bind.
    if (std::type_index(typeid(*this)) == BaseClass()) {
        BindBaseClassInterfaces(container);
        return;
    }
    OnBindingBaseWithId(BindBaseClassWithId(container, TypeName()));
    BindClassChain(container);
}

void BaseModule::BindClassChain(engine::DiContainer& container) {
    (void)container;
    engine::Log::Error("{} declares no class chain: only its base class is bound", engine::TypeNameOf(typeid(*this)));
}

}  // namespace varno
