/*
 * Builds the pages of the chosen tab and keeps the scroll position, page markers and highlighted
 * cell in step. SelectTab clears the old pages and announces the tab, then SetItems instantiates
 * pages, fills their cells and highlights one. m_currectScroll is the page index the scroll
 * settles on: swipes read in LateUpdate change it and TranslatePageRoutine moves there.
 * StartRandom runs a second routine that slides to the won cell's page, hops the highlight about
 * and ends on that cell. m_items and m_cellTokens run in parallel: the same index is the same
 * cell.
 */
#include "shop/ui/ShopTabsController.h"

#include "core/modules/model/User.h"
#include "engine/assets/TemplateInjection.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/routine/Awaitables.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "shop/model/AbstractShopItemConfig.h"
#include "shop/model/ShopConfig.h"
#include "shop/model/ShopData.h"
#include "shop/model/ShopItemsConfig.h"
#include "shop/ui/ShopElementBase.h"
#include "shop/ui/ShopTabElement.h"

#include <algorithm>
#include <cmath>

namespace varno {

void ShopTabsController::Inject(engine::DiContainer& container) {
    m_user = &container.Resolve<User>();
    m_config = &container.Resolve<ShopConfig>();
    m_container = &container;
    m_shopData = container.TryResolve<shop::DataModel>();
}

void ShopTabsController::Initialize(std::shared_ptr<ShopModule::ShowArgs> args) {
    m_args = std::move(args);
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        ShopTabElement* tab = m_tabs[i];
        // A tab's place in m_tabs is its index in the shop configuration. Each tab gets its
        // configuration before SelectTab runs, because SelectTab refuses a tab without one.
        tab->Initialize(m_config->GetTabConfig(static_cast<int>(i)));
        m_tabTokens.push_back(tab->OnSelectTabEvent.Subscribe([this](ShopTabElement& t) { OnTabClicked(t); }));
    }
    SelectTab(m_args ? m_args->StartTab : 0);
    // A single tab leaves nothing to switch to, so its button is hidden while its items stay on
    // show.
    if (m_config->TabsCount() == 1 && m_currentTab) m_currentTab->gameObject().SetActive(false);
}

// Routines are stopped before the pages go, since both of them move the scroll and the random open
// holds pointers to cells.
void ShopTabsController::DeInitialize() {
    if (m_openRandomRoutine) StopRoutine(m_openRandomRoutine);
    m_openRandomRoutine = {};
    if (m_translatePageRoutine) StopTranslatePageRoutine();
    ClearTabs();
    for (auto* marker : m_pageMapElements) engine::Destroy(&marker->gameObject());
    m_pageMapElements.clear();
    ClearPages();
    m_currentTab = nullptr;
    m_args.reset();
}

void ShopTabsController::ClearTabs() {
    for (std::size_t i = 0; i < m_tabs.size() && i < m_tabTokens.size(); ++i)
        m_tabs[i]->OnSelectTabEvent.Unsubscribe(m_tabTokens[i]);
    m_tabTokens.clear();
}

// Unsubscribes first through the base, then has each tab drop its click binding and configuration.
void CustomShopTabsController::ClearTabs() {
    ShopTabsController::ClearTabs();
    for (ShopTabElement* tab : m_tabs) tab->DeInitialize();
}

// After a DeInitialize both lists are already empty and the loop does nothing.
void ShopTabsController::OnDestroy() {
    // Torn down with the panel: the cells' events may still hold this controller.
    for (std::size_t i = 0; i < m_items.size() && i < m_cellTokens.size(); ++i)
        m_items[i]->OnSelectEvent.Unsubscribe(m_cellTokens[i]);
    m_cellTokens.clear();
    Behaviour::OnDestroy();
}

void ShopTabsController::OnTabClicked(ShopTabElement& tab) {
    auto it = std::find(m_tabs.begin(), m_tabs.end(), &tab);
    if (it != m_tabs.end()) SelectTab(static_cast<int>(it - m_tabs.begin()));
}

// An index outside the row, or a tab without a configuration, leaves the current tab as it is.
// Selecting the current tab again rebuilds its pages from the start.
void ShopTabsController::SelectTab(int index) {
    if (index < 0 || index >= static_cast<int>(m_tabs.size()) || !m_tabs[static_cast<std::size_t>(index)]->Config())
        return;
    if (m_currentTab) {
        m_currentTab->SetSelected(false);
        for (auto* marker : m_pageMapElements) engine::Destroy(&marker->gameObject());
        m_pageMapElements.clear();
        ClearPages();
    }
    // Comes after ClearPages, which may put the scroll back on the old page while stopping a page
    // turn.
    SetScroll(0.0f);
    ShopTabElement* tab = m_tabs[static_cast<std::size_t>(index)];
    // Raised between clearing and filling: listeners can let go of the old tab's cells, now
    // destroyed, before SetItems announces the first cell of the new tab.
    OnSelectTabEvent.Invoke(*tab);
    m_currentTab = tab;
    tab->SetSelected(true);
    m_currectScroll = 0;
    SetItems();
}

int ShopTabsController::CellsPerPage() const {
    if (!m_pageItem) return 0;
    // Every page is made from one template: its cell count is the page size.
    if (!m_pages.empty()) return m_pages.front()->ItemsCount();
    return 0;
}

// Makes pages until every entry has a cell. With 10 entries and 4 cells a page, pages start at
// entries 0, 4 and 8, and the last two cells of the third page are hidden.
void ShopTabsController::SetItems() {
    if (!m_currentTab || !m_pageItem || !m_scroll || !m_scroll->content()) return;
    ShopItemsConfigBase* tab = m_currentTab->Config();
    const auto entries = tab->Items();
    // The page size is the page template's cell count, known once a page exists.
    int perPage = 0;
    m_pagesCount = 0;
    for (std::size_t start = 0; start < entries.size();) {
        engine::GameObject* pageObject =
            engine::InstantiateTemplate(*m_container, *m_pageItem, &m_scroll->content()->transform());
        auto* page = pageObject ? pageObject->GetComponent<ShopGridElement>() : nullptr;
        // A page without cells would never advance start and the loop would not end, so building
        // stops here and the useless object is removed.
        if (!page || page->ItemsCount() == 0) {
            if (pageObject) engine::Destroy(pageObject);
            break;
        }
        perPage = page->ItemsCount();
        if (m_pageMapItem && m_pageMapRoot) {
            engine::GameObject* markerObject = engine::InstantiateTemplate(*m_container, *m_pageMapItem, m_pageMapRoot);
            if (auto* marker = markerObject ? markerObject->GetComponent<ShopPageMapElement>() : nullptr)
                m_pageMapElements.push_back(marker);
        }
        for (int c = 0; c < perPage; ++c) {
            ShopElementBase* cell = page->m_items[static_cast<std::size_t>(c)];
            const std::size_t at = start + static_cast<std::size_t>(c);
            if (at >= entries.size()) {
                cell->Initialize(nullptr, tab->IsAlbum());
                continue;
            }
            // An entry of another type gives the cell a null configuration but keeps its place in
            // m_items, so the page arithmetic still holds. Code that walks m_items therefore
            // checks Config() before using it.
            cell->Initialize(dynamic_cast<AbstractShopItemConfig*>(entries[at].get()), tab->IsAlbum());
            // A tap goes straight to OnSelectItemEvent without passing through SelectItem, so it
            // does not move the scroll. Token and cell are added together to keep the two lists
            // aligned.
            m_cellTokens.push_back(cell->OnSelectEvent.Subscribe([this](ShopElementBase& e) { OnSelectItemEvent.Invoke(e); }));
            m_items.push_back(cell);
        }
        m_pages.push_back(page);
        ++m_pagesCount;
        start += static_cast<std::size_t>(perPage);
    }
    // Lays the new pages out now, so that the content has its full width before SelectItem sets a
    // scroll position within it.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*m_scroll->content());
    if (!m_items.empty()) {
        // Highlights the worn item if this tab holds it, otherwise the first cell. The kind of
        // item to look for is taken from the first cell's reward, so a tab is expected to hold one
        // kind.
        ShopElementBase* chosen = m_items.front();
        if (auto* first = m_items.front()->Config()) {
            auto item = first->GetRewardItem();
            if (auto equipped = m_user->GetEquippedItem(typeid(*item)))
                for (ShopElementBase* cell : m_items)
                    if (cell->Config() && equipped->Id() && cell->Config()->Id() == *equipped->Id()) {
                        chosen = cell;
                        break;
                    }
        }
        SelectItem(chosen, true);
    }
    UpdatePageMarkers();
}

void ShopTabsController::ClearPages() {
    for (std::size_t i = 0; i < m_items.size() && i < m_cellTokens.size(); ++i)
        m_items[i]->OnSelectEvent.Unsubscribe(m_cellTokens[i]);
    m_cellTokens.clear();
    // Must run before m_pagesCount is reset, because stopping a turn places the scroll with
    // Step(), which depends on that count.
    if (m_translatePageRoutine) StopTranslatePageRoutine();
    for (ShopGridElement* page : m_pages) {
        // Walks every cell of the page, including the hidden ones that never entered m_items.
        for (ShopElementBase* cell : page->m_items) cell->DeInitialize();
        engine::Destroy(&page->gameObject());
    }
    m_pages.clear();
    m_items.clear();
    m_selectedElement = nullptr;
    m_pagesCount = 0;
}

void ShopTabsController::UpdateItems() {
    for (ShopElementBase* cell : m_items) cell->UpdateItem();
}

// Works because m_items holds the cells in page order and only the last page can be partly filled:
// with 4 cells a page, index 9 is on page 2. An unknown cell counts as page 0.
int ShopTabsController::PageOf(const ShopElementBase& cell) const {
    auto it = std::find(m_items.begin(), m_items.end(), &cell);
    const int perPage = CellsPerPage();
    if (it == m_items.end() || perPage == 0) return 0;
    return static_cast<int>(it - m_items.begin()) / perPage;
}

// The distance between neighbouring pages in normalized scroll: three pages rest at 0, 0.5 and 1,
// a step of 0.5. One page or none gives 0 and avoids dividing by zero.
float ShopTabsController::Step() const { return m_pagesCount > 1 ? 1.0f / static_cast<float>(m_pagesCount - 1) : 0.0f; }

float ShopTabsController::ScrollPosition() const { return m_scroll ? m_scroll->horizontalNormalizedPosition() : 0.0f; }

void ShopTabsController::SetScroll(float position) {
    if (m_scroll) m_scroll->SetHorizontalNormalizedPosition(position);
}

// Highlights a cell and jumps to its page. With notify false, as in the random open, listeners are
// not told.
void ShopTabsController::SelectItem(ShopElementBase* cell, bool notify) {
    if (!cell) return;
    if (m_selectedElement && m_selectedElement != cell) m_selectedElement->SelectItem(false);
    m_currectScroll = PageOf(*cell);
    if (m_pagesCount > 1) SetScroll(static_cast<float>(m_currectScroll) * Step());
    m_selectedElement = cell;
    cell->SelectItem(true);
    if (notify) OnSelectItemEvent.Invoke(*cell);
    UpdatePageMarkers();
}

void ShopTabsController::UpdatePageMarkers() {
    for (std::size_t i = 0; i < m_pageMapElements.size(); ++i)
        m_pageMapElements[i]->SetActive(static_cast<int>(i) == m_currectScroll);
}

// ---- swiping ---------------------------------------------------------------------------

void ShopTabsController::LateUpdate() {
    auto& input = engine::Input::Current();
    // Read once, before any turn is started, so the release check below compares against where the
    // finger left the scroll.
    const float position = ScrollPosition();
    // A position pulled past either end, or a single page, starts no turn and no snap.
    const bool inRange = position >= 0.0f && position <= 1.0f && m_pagesCount > 1;
    if (input.FingerDownThisFrame()) {
        m_isTap = true;
    } else if (input.IsFingerDown()) {
        // While a turn is running a further drag is ignored, so one movement of the finger turns
        // one page at most.
        if (!m_isTap || m_isTranslate || !inRange) return;
        const float s = Step();
        const float a = s * static_cast<float>(m_currectScroll);
        // On page 1 of 3 the step is 0.5 and the page rests at 0.5; the turn to page 2 begins once
        // the scroll passes 0.5 by kTurnThreshold of a step, and its target is 1.
        if (position > a + kTurnThreshold * s && m_currectScroll < m_pagesCount - 1) {
            ++m_currectScroll;
            UpdatePageMarkers();
            StartTranslate(a + s, kTurnSeconds);
        } else if (position < a - kTurnThreshold * s && m_currectScroll > 0) {
            --m_currectScroll;
            UpdatePageMarkers();
            StartTranslate(a - s, kTurnSeconds);
        }
    }
    if (input.FingerUpThisFrame()) {
        m_isTap = false;
        const float target = Step() * static_cast<float>(m_currectScroll);
        // Released short of the threshold, the scroll goes back to its page. Released during a
        // turn, this replaces the turn with a snap to the same target.
        if (inRange && std::abs(target - position) > 0.001f) StartTranslate(target, kSnapSeconds);
    }
}

void ShopTabsController::StartTranslate(float target, float seconds) {
    if (m_translatePageRoutine) StopRoutine(m_translatePageRoutine);
    m_translatePageRoutine = StartRoutine(TranslatePageRoutine(target, seconds));
}

// Ends a turn at its destination, not halfway: the scroll is put on the current page before the
// routine is dropped. m_isTranslate is reset here because the stopped routine no longer can.
void ShopTabsController::StopTranslatePageRoutine() {
    SetScroll(Step() * static_cast<float>(m_currectScroll));
    if (m_translatePageRoutine) StopRoutine(m_translatePageRoutine);
    m_translatePageRoutine = {};
    m_isTranslate = false;
}

engine::Routine ShopTabsController::TranslatePageRoutine(float nextPos, float speed) {
    m_isTranslate = true;
    const float start = ScrollPosition();
    for (float elapsed = 0.0f; elapsed < speed; elapsed += engine::Engine::Current().Time().deltaTime) {
        SetScroll(std::clamp(start + (nextPos - start) * (elapsed / speed), 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    SetScroll(nextPos);
    co_await engine::NextFrame{};
    // A turn made with the finger still down holds the new page until it is lifted.
    while (m_isTap) {
        SetScroll(nextPos);
        co_await engine::NextFrame{};
    }
    // The routine clears its own handle, so later calls do not try to stop one that has finished.
    m_translatePageRoutine = {};
    m_isTranslate = false;
}

// ---- random open -----------------------------------------------------------------------

ShopElementBase* ShopTabsController::CellOf(const std::string& id) const {
    for (ShopElementBase* cell : m_items)
        if (cell->Config() && cell->Config()->Id() == id) return cell;
    return nullptr;
}

void ShopTabsController::StartRandom(const AlbumItemConfig& albumItemConfig,
                                     std::function<void(ShopElementBase&)> endAction) {
    auto* album = m_currentTab ? dynamic_cast<AlbumItemsConfig*>(m_currentTab->Config()) : nullptr;
    if (!album) return;
    std::shared_ptr<AlbumItemConfig> entry;
    // Looks the entry up by address to get the album's shared pointer, which the routine then
    // holds while it runs. It starts only for an entry of the current album tab whose item has a
    // cell.
    for (const auto& candidate : album->AlbumItemConfigs())
        if (candidate.get() == &albumItemConfig) entry = candidate;
    if (!entry || !entry->ShopItemConfig() || !CellOf(entry->ShopItemConfig()->Id())) return;
    if (m_openRandomRoutine) StopRoutine(m_openRandomRoutine);
    m_openRandomRoutine = StartRoutine(OpenRandomRoutine(std::move(entry), std::move(endAction)));
}

// Both arguments are taken by value, because the coroutine goes on after StartRandom has returned
// and references could dangle.
engine::Routine ShopTabsController::OpenRandomRoutine(std::shared_ptr<AlbumItemConfig> albumItemConfig,
                                                      std::function<void(ShopElementBase&)> endAction) {
    const float interval = m_config->RandomSpeed();
    const int loops = m_config->RandomLoop();
    auto* album = static_cast<AlbumItemsConfig*>(m_currentTab->Config());
    ShopElementBase* target = CellOf(albumItemConfig->ShopItemConfig()->Id());
    const int targetPage = PageOf(*target);

    std::vector<ShopElementBase*> available;
    std::vector<const AbstractShopItemConfig*> candidates;
    for (const auto& entry : album->AlbumItemConfigs()) {
        // The highlight may stop on items that are neither free nor owned yet.
        const auto* item = entry ? entry->ShopItemConfig().get() : nullptr;
        if (item && item->PriceType != ShopPriceType::Free && !m_user->GetItem(item->Id())) candidates.push_back(item);
    }
    // The won item is added separately, because the filter above would drop it if it is free or
    // already granted.
    candidates.push_back(albumItemConfig->ShopItemConfig().get());
    // Keeps only cells on the won cell's page, so the page stays still while the highlight moves.
    for (const auto* item : candidates)
        if (ShopElementBase* cell = CellOf(item->Id()); cell && PageOf(*cell) == targetPage) available.push_back(cell);

    const float s = Step();
    const float start = ScrollPosition();
    const float pagePosition = s * static_cast<float>(targetPage);
    // The slide takes one interval, as does each highlight after it. With RandomLoop 5 and
    // RandomSpeed 0.2 the whole open lasts about 0.2 + 6 × 0.2 = 1.4 seconds.
    for (float elapsed = 0.0f; elapsed < interval; elapsed += engine::Engine::Current().Time().deltaTime) {
        SetScroll(start + (pagePosition - start) * (elapsed / interval));
        co_await engine::NextFrame{};
    }
    SetScroll(pagePosition);
    m_currectScroll = targetPage;
    UpdatePageMarkers();

    // Two cells are the minimum: with one, the redraw below could never find a pick different from
    // the previous one.
    if (available.size() > 1) {
        int previous = 0;
        // Runs loops + 1 times: the first loops highlights are random and the last is the won
        // cell. With loops at 5, passes 0 to 4 are random and pass 5 lands on target.
        for (int loop = 0; loop <= loops; ++loop) {
            int pick = previous;
            while (pick == previous) pick = engine::Random::Range(0, static_cast<int>(available.size()));
            previous = pick;
            ShopElementBase* cell = loop == loops ? target : available[static_cast<std::size_t>(pick)];
            SelectItem(cell, false);
            for (float elapsed = 0.0f; elapsed < interval; elapsed += engine::Engine::Current().Time().deltaTime) {
                // Set again every frame so that a drag cannot pull the page away during the
                // animation.
                SetScroll(pagePosition);
                co_await engine::NextFrame{};
            }
        }
    } else {
        SelectItem(target, false);
    }
    // Cleared before endAction, so a random open started from there would not try to stop this
    // routine.
    m_openRandomRoutine = {};
    if (endAction) endAction(*target);
}

}  // namespace varno
