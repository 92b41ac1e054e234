#pragma once
// ShopTabsController: the tabs, the paged grid of the current tab with its page markers,
// swiping between pages, and the animated random open. Both shop screens (the framework's
// and the game's) use it; the game's only changes how tabs are cleared.
//
// Swiping follows the primary pointer once per frame after everything else: a drag past a
// tenth of a page step turns the page (0.25 s glide, held there while the finger stays
// down); a release short of that snaps back to the page (0.15 s).
#include "engine/reactive/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "shop/model/ShopModule.h"

#include <functional>
#include <memory>
#include <vector>

namespace varno::engine {
struct ObjectTemplate;
class ScrollRect;
class Transform;
class LayoutGroup;
}  // namespace varno::engine

namespace varno {

class AlbumItemConfig;
class ShopConfig;
class ShopElementBase;
class ShopGridElement;
class ShopPageMapElement;
class ShopTabElement;
class User;
namespace shop {
class DataModel;
}

class ShopTabsController : public engine::Behaviour {
public:
    static constexpr float kTurnThreshold = 0.1f;  // of a page step
    static constexpr float kTurnSeconds = 0.25f;
    static constexpr float kSnapSeconds = 0.15f;

    engine::Event<ShopElementBase&> OnSelectItemEvent;
    engine::Event<ShopTabElement&> OnSelectTabEvent;

    // Template settings.
    std::vector<ShopTabElement*> m_tabs;
    engine::ScrollRect* m_scroll = nullptr;
    engine::Component* m_pagesLayoutGroup = nullptr;  // optional
    engine::Transform* m_pageMapRoot = nullptr;
    const engine::ObjectTemplate* m_pageItem = nullptr;
    const engine::ObjectTemplate* m_pageMapItem = nullptr;

    void Inject(engine::DiContainer& container) override;

    // Keeps the arguments and shows the tabs, selecting the start tab.
    void Initialize(std::shared_ptr<ShopModule::ShowArgs> args);
    // Stops both routines, clears the tabs and destroys the pages and markers.
    virtual void DeInitialize();
    void SelectTab(int index);
    // Refreshes every cell.
    void UpdateItems();
    // Highlights `cell`, turning to its page; raises OnSelectItemEvent when `notify`.
    void SelectItem(ShopElementBase* cell, bool notify);
    // Runs the random-open animation towards the won entry, then `endAction` with its cell.
    void StartRandom(const AlbumItemConfig& albumItemConfig, std::function<void(ShopElementBase&)> endAction);
    void StopTranslatePageRoutine();

    ShopTabElement* CurrentTab() const { return m_currentTab; }
    ShopElementBase* SelectedElement() const { return m_selectedElement; }
    const std::vector<ShopElementBase*>& Items() const { return m_items; }
    int PagesCount() const { return m_pagesCount; }
    int CurrentPage() const { return m_currectScroll; }
    const std::vector<ShopPageMapElement*>& PageMarkers() const { return m_pageMapElements; }
    bool IsRandomRunning() const { return static_cast<bool>(m_openRandomRoutine); }
    bool IsTranslating() const { return m_isTranslate; }
    float ScrollPosition() const;

protected:
    void LateUpdate() override;
    void OnDestroy() override;
    // Leaves the tab buttons (the game's controller also de-initialises each one).
    virtual void ClearTabs();

private:
    void OnTabClicked(ShopTabElement& tab);
    void SetItems();
    void ClearPages();
    void UpdatePageMarkers();
    int CellsPerPage() const;
    int PageOf(const ShopElementBase& cell) const;
    float Step() const;
    void SetScroll(float position);
    void StartTranslate(float target, float seconds);
    engine::Routine TranslatePageRoutine(float nextPos, float speed);
    engine::Routine OpenRandomRoutine(std::shared_ptr<AlbumItemConfig> albumItemConfig,
                                      std::function<void(ShopElementBase&)> endAction);
    ShopElementBase* CellOf(const std::string& id) const;

    User* m_user = nullptr;
    ShopConfig* m_config = nullptr;
    engine::DiContainer* m_container = nullptr;
    shop::DataModel* m_shopData = nullptr;

    std::shared_ptr<ShopModule::ShowArgs> m_args;
    ShopElementBase* m_selectedElement = nullptr;
    std::vector<ShopElementBase*> m_items;
    std::vector<ShopGridElement*> m_pages;
    std::vector<ShopPageMapElement*> m_pageMapElements;
    std::vector<engine::EventToken> m_tabTokens;
    std::vector<engine::EventToken> m_cellTokens;
    engine::RoutineHandle m_translatePageRoutine{};
    engine::RoutineHandle m_openRandomRoutine{};
    ShopTabElement* m_currentTab = nullptr;
    bool m_isTranslate = false;
    bool m_isTap = false;
    int m_currectScroll = 0;
    int m_pagesCount = 0;
};

// The game's controller: the same paging and random open over the game's cells.
class CustomShopTabsController final : public ShopTabsController {
protected:
    void ClearTabs() override;
};

}  // namespace varno
