/*
 * Turns requests for panels, named by GUID, into commands and keeps the books on them. A show or
 * hide request builds a command through the factory, attaches a completion handler, registers the
 * command as in progress and executes it; the handler then enters the panel in m_panels or removes
 * it, and raises the matching event. Setup or Awake must have made the factory first. Layers are
 * made on demand, one per order, and go when their last panel is unloaded. Handlers hold the
 * manager through a Ref, so a command that ends after the manager is gone leaves it alone.
 */
#include "core/ui/UIManager.h"

#include "core/addressables/AssetsProvider.h"
#include "core/ui/ChangePanelCommand.h"
#include "core/ui/HidePanelCommand.h"
#include "core/ui/LoadPanelCommand.h"
#include "core/ui/ShowPanelCommand.h"
#include "core/ui/UnloadPanelCommand.h"
#include "core/ui/UpdatePanelCommand.h"
#include "core/ui/PanelSignals.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/assets/TemplateInjection.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectLifetime.h"

#include <algorithm>

namespace varno {

UIManager::UIManager() = default;

engine::ObjectTemplate UIManager::DefaultTemplate() {
    engine::ObjectTemplate managerTemplate;
    managerTemplate.name = "UIManager";
    managerTemplate.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        auto* root = engine::GameObject::Create(self.name, parent);
        auto* layers = engine::GameObject::Create("Layers", &root->transform());
        auto& manager = root->AddComponent<UIManager>();
        manager.m_layersRoot = &layers->transform();
        manager.m_startPanels = self.ValueOr<std::vector<std::string>>("m_startPanels", {});
        return root;
    };
    return managerTemplate;
}
UIManager::~UIManager() = default;

void UIManager::Inject(engine::DiContainer& container) {
    // The asset provider is optional: a manager without one loads through a provider of its own.
    Setup(&container, &container.Resolve<engine::SignalBus>(), container.TryResolve<AssetsProvider>());
}

void UIManager::Setup(engine::DiContainer* container, engine::SignalBus* signalBus, AssetsProvider* assetsProvider) {
    m_container = container;
    m_signalBus = signalBus;
    m_assetsProvider = assetsProvider;
    // Made after m_assetsProvider is set, because Provider() reads it to choose between the given
    // provider and the manager's own.
    m_factory = std::make_unique<PanelCommandsFactory>(Provider(), *this);
}

AssetsProvider& UIManager::Provider() {
    if (m_assetsProvider) return *m_assetsProvider;
    if (!m_ownProvider) m_ownProvider = std::make_unique<AssetsProvider>();
    return *m_ownProvider;
}

void UIManager::Initialize() {
    m_panelGuids = UIPanelsGuidProvider::BuildTable();
    m_tableBuilt = true;
}

// Also called by hand from ShowPanel, HidePanel and LoadPanel when there is no factory yet, so
// both steps are guarded and a second run changes nothing.
void UIManager::Awake() {
    if (!m_factory) m_factory = std::make_unique<PanelCommandsFactory>(Provider(), *this);
    if (!m_tableBuilt) Initialize();
}

void UIManager::OnEnable() {
    // Start panels are shown on the first enable; disabling and enabling the manager again does
    // not bring them back.
    if (m_startPanelsShown) return;
    m_startPanelsShown = true;
    for (const std::string& guid : m_startPanels) ShowPanel(guid, nullptr, nullptr, {}, false);
}

void UIManager::Update() {
    // A Tick may show or hide panels, so the frame walks a copy of the list; the copy reuses
    // one buffer, so a steady frame allocates nothing here. (A Tick cannot re-enter Update.)
    m_ticking.clear();
    // The copies are weak handles: a panel that is gone by its turn reads as null below and is
    // passed over. A panel being hidden still ticks until its hide command completes, as its entry
    // stays until then.
    for (const auto& entry : m_panels) m_ticking.push_back(entry.second);
    for (const auto& panel : m_ticking)
        if (UIPanel* p = panel.Get()) engine::SafeInvoke("UIPanel.Tick", [p] { p->Tick(); });
    m_ticking.clear();
}

void UIManager::OnDestroy() {
    // Last shown first, so panels that cover others go before what they cover.
    while (!m_panels.empty()) {
        // The entry goes before the unload, so each pass shortens the list even when the panel is
        // already gone, and lookups made during DeInitialize no longer find it.
        engine::Ref<UIPanel> panel = m_panels.back().second;
        m_panels.pop_back();
        if (UIPanel* p = panel.Get()) UnloadNow(*p);
    }
    // A cancel that completes at once takes its command off the list: walk a copy.
    auto inProgress = std::move(m_commandsInProgress);
    m_commandsInProgress.clear();
    for (auto& command : inProgress)
        if (!command->IsCompleted()) command->Cancel();
}

std::shared_ptr<PanelCommand> UIManager::ShowPanel(const std::string& panelGuid, std::shared_ptr<UIPanelData> data,
                                                   engine::DiContainer* container, Action showAction,
                                                   bool showInstance) {
    if (!m_factory) Awake();
    // A panel already fully shown gets new data instead of a second show; this path neither calls
    // showAction nor raises EventPanelShow.
    if (IsShow(panelGuid)) {
        std::shared_ptr<PanelCommand> update = m_factory->CreateUpdate(*TryGetPanel(panelGuid), std::move(data));
        Register(update);
        update->Execute();
        return update;
    }
    // A repeated request joins the show already running: the caller gets that command, and the
    // data and showAction passed here go unused.
    if (auto running = FindInProgress(panelGuid, PanelCommand::Kind::Show)) return running;

    std::shared_ptr<PanelCommand> show =
        m_factory->CreateShow(panelGuid, m_uiCamera, std::move(data), container ? container : m_container, showInstance);
    engine::Ref<UIManager> self(this);
    // Attached before Execute, so a show that completes within the call is still seen. The panel
    // is entered before showAction and the event, so both can look it up by GUID.
    show->Completed.Subscribe([self, panelGuid, showAction](ICommand& command, bool result) {
        UIManager* manager = self.Get();
        auto& panelCommand = static_cast<PanelCommand&>(command);
        if (!manager || !result || panelCommand.Canceled() || !panelCommand.Panel()) return;
        manager->SetShown(panelGuid, panelCommand.Panel());
        const char* name = panelCommand.Panel()->FullName();
        engine::Log::Info("Panel shown: {}", name ? name : panelGuid);
        if (showAction) showAction();
        manager->EventPanelShow.Invoke(panelCommand.Panel());
    });
    Register(show);
    show->Execute();
    return show;
}

void UIManager::HidePanel(const std::string& panelGuid, Action hideAction, bool hideInstance) {
    if (!m_factory) Awake();
    if (FindInProgress(panelGuid, PanelCommand::Kind::Hide)) return;
    // A panel still being shown for the first time has no entry, since SetShown runs on
    // completion. Its show is withdrawn by cancelling the command, and the method then ends below
    // without calling hideAction.
    if (auto show = FindInProgress(panelGuid, PanelCommand::Kind::Show)) show->Cancel();
    UIPanel* panel = TryGetPanel(panelGuid);
    if (!panel) return;

    std::shared_ptr<HidePanelCommand> hide = m_factory->CreateHide(*panel, hideInstance);
    engine::Ref<UIManager> self(this);
    hide->Completed.Subscribe([self, panelGuid, hideAction, hidden = engine::Ref<UIPanel>(panel)](ICommand&, bool result) {
        UIManager* manager = self.Get();
        if (!manager || !result) return;
        manager->RemoveShown(panelGuid);
        if (hideAction) hideAction();
        manager->EventPanelHide.Invoke(hidden);
    });
    Register(hide);
    hide->Execute();
    if (m_signalBus) m_signalBus->TryFire(StartHidePanelSignal{panel, hide});
}

void UIManager::UpdatePanel(const std::string& panelGuid, std::shared_ptr<UIPanelData> data) {
    UIPanel* panel = TryGetPanel(panelGuid);
    if (!panel) return;
    std::shared_ptr<PanelCommand> update = m_factory->CreateUpdate(*panel, std::move(data));
    Register(update);
    update->Execute();
}

void UIManager::ChangePanel(const std::string& hideGuid, const std::string& showGuid,
                            std::shared_ptr<UIPanelData> data, engine::DiContainer* container, Action changeAction,
                            bool changeInstance) {
    UIPanel* old = TryGetPanel(hideGuid);
    if (!old) {
        engine::Log::Error("Panel '{}' not found: nothing to change", hideGuid);
        return;
    }
    std::shared_ptr<PanelCommand> change = m_factory->CreateChange(
        *old, showGuid, m_uiCamera, std::move(data), container ? container : m_container, changeInstance);
    engine::Ref<UIManager> self(this);
    // The old panel is hidden (and destroyed) while the new one shows: hold it weakly.
    change->Completed.Subscribe([self, hideGuid, changeAction, changed = engine::Ref<UIPanel>(old)](ICommand&, bool) {
        UIManager* manager = self.Get();
        if (!manager) return;
        if (changeAction) changeAction();
        manager->RemoveShown(hideGuid);
        manager->EventPanelChange.Invoke(changed);
    });
    Register(change);
    change->Execute();
}

void UIManager::LoadPanel(const std::string& panelGuid, std::function<void(bool)> onLoadAction) {
    if (!m_factory) Awake();
    auto load = m_factory->CreateLoad(panelGuid);
    load->Completed.Subscribe([onLoadAction](ICommand&, bool result) {
        if (onLoadAction) onLoadAction(result);
    });
    load->Execute();
}

// Being entered is not enough: while a panel is hiding its entry remains but its state is Hiding,
// so this is false and ShowPanel does not take its update path.
bool UIManager::IsShow(const std::string& panelGuid) const {
    UIPanel* panel = TryGetPanel(panelGuid);
    return panel && panel->State() == UIPanel::PanelState::Show;
}

UIPanel* UIManager::TryGetPanel(const std::string& panelGuid) const {
    for (const auto& [guid, panel] : m_panels)
        if (guid == panelGuid) return panel.Get();
    return nullptr;
}

PanelLayer* UIManager::TryGetLayer(int order) const {
    auto it = m_layers.find(order);
    return it == m_layers.end() ? nullptr : it->second.Get();
}

PanelLayer* UIManager::GetOrCreateLayer(int order) {
    // TryGetLayer gives null both for an unknown order and for a layer object that is gone; in the
    // second case the assignment below overwrites the dead handle.
    if (PanelLayer* existing = TryGetLayer(order)) return existing;
    engine::Transform* root = m_layersRoot ? m_layersRoot : &transform();
    engine::GameObject* object = m_container ? engine::InstantiateTemplate(*m_container, m_layerTemplate, root)
                                             : engine::Instantiate(m_layerTemplate, root);
    PanelLayer* layer = object ? object->GetComponent<PanelLayer>() : nullptr;
    if (!layer) throw std::logic_error("The layer template of the panel manager has no PanelLayer");
    layer->SetLayer(order);
    m_layers[order] = layer;
    return layer;
}

void UIManager::TryDestroyLayer(PanelLayer* layer) {
    if (!layer || layer->HasPanel()) return;
    m_layers.erase(layer->LayerOrder());
    engine::Destroy(&layer->gameObject());
}

// The steps depend on each other: the panel must be alive for DeInitialize and to give its order,
// and must be off the layer before TryDestroyLayer asks whether the layer is empty. m_panels is
// not touched, so removing the entry is up to the caller.
void UIManager::UnloadNow(UIPanel& panel) {
    panel.DeInitialize();
    PanelLayer* layer = GetOrCreateLayer(panel.GetPanelOrder());
    layer->RemovePanel(&panel);
    panel.ReleaseTemplate();
    engine::Destroy(&panel.gameObject());
    TryDestroyLayer(layer);
}

std::shared_ptr<PanelCommand> UIManager::FindInProgress(const std::string& panelGuid, PanelCommand::Kind kind) const {
    for (const auto& command : m_commandsInProgress)
        if (command->CommandKind() == kind && command->PanelId() == panelGuid && !command->IsCompleted())
            return command;
    return nullptr;
}

// Call before Execute: a command that completed first would be added after its completion had been
// raised and would stay on the list. The raw pointer serves for comparison; capturing the shared
// pointer would make the command own itself through its own event.
void UIManager::Register(const std::shared_ptr<PanelCommand>& command) {
    m_commandsInProgress.push_back(command);
    engine::Ref<UIManager> self(this);
    PanelCommand* raw = command.get();
    command->Completed.Subscribe([self, raw](ICommand&, bool) {
        if (UIManager* manager = self.Get())
            std::erase_if(manager->m_commandsInProgress, [raw](const auto& c) { return c.get() == raw; });
    });
}

void UIManager::SetShown(const std::string& panelGuid, UIPanel* panel) {
    for (auto& entry : m_panels)
        if (entry.first == panelGuid) {
            // Replacing in place keeps one entry per GUID and its position: with A and B entered,
            // showing A again leaves A, B, so OnDestroy still unloads B first.
            entry.second = panel;
            return;
        }
    m_panels.emplace_back(panelGuid, panel);
}

void UIManager::RemoveShown(const std::string& panelGuid) {
    std::erase_if(m_panels, [&](const PanelEntry& e) { return e.first == panelGuid; });
}

}  // namespace varno
