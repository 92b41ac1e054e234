/*
 * Gives UI tests a running engine in which panels can be created from code-built templates instead
 * of asset files. SetUp links three tables that must agree: a panel's full name leads to a guid,
 * the guid to a catalogue entry, and the entry to the name of a registered template. The UIManager
 * is added last, when all of these are in place. Derived fixtures change the data by overriding
 * ExtendCatalog and TestTable, then drive frames with TickUntil. TearDown removes the guid table,
 * which is registered through static calls rather than held by the fixture's engine.
 */
#pragma once
// A live engine with a panel manager and a catalogue of small test panels.
#include "core/ui/UIManager.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace varno::testing {

struct PlainPanel : UIPanel {
    static constexpr const char* kFullName = "Tests.PlainPanel";
};
struct OtherPanel : UIPanel {
    static constexpr const char* kFullName = "Tests.OtherPanel";
};
struct TopPanel : UIPanel {
    static constexpr const char* kFullName = "Tests.TopPanel";
};
// A framework panel and the game's subclass of it, made from one template.
struct BaseMenuPanel : UIPanel {
    static constexpr const char* kFullName = "Tests.BaseMenuPanel";
};
struct CustomMenuPanel : BaseMenuPanel {
    static constexpr const char* kFullName = "Tests.CustomMenuPanel";
};
struct AnimatedPanel : UIPanel {
    static constexpr const char* kFullName = "Tests.AnimatedPanel";
};
// Has a full name, but neither the default table nor the templates mention it, so a lookup by that
// name finds no guid.
struct UnlistedPanel : UIPanel {
    static constexpr const char* kFullName = "Tests.UnlistedPanel";
};
// Declares no kFullName of its own, unlike the other panels here.
struct NamelessPanel : UIPanel {};

inline constexpr const char* kPlainGuid = "0a000000000000000000000000000001";
inline constexpr const char* kOtherGuid = "0a000000000000000000000000000002";
inline constexpr const char* kTopGuid = "0a000000000000000000000000000003";
inline constexpr const char* kMenuGuid = "0a000000000000000000000000000004";
inline constexpr const char* kAnimatedGuid = "0a000000000000000000000000000005";
// SetUp adds no catalogue entry for this guid, so a table row that uses it points at nothing.
inline constexpr const char* kMissingGuid = "0a0000000000000000000000000000ff";

inline std::shared_ptr<const engine::AnimatorController> PanelAnimController() {
    // Loaded on the first call and then shared by every animated panel in the process, across
    // tests and their engines.
    static auto controller = engine::LoadAnimatorController(engine::ContentPath("ui/animators/UIPanelAnim.json"));
    return controller;
}

template <typename TPanel>
engine::ObjectTemplate PanelTemplate(const std::string& name, int layerOrder, bool animated = false) {
    engine::ObjectTemplate t;
    t.name = name;
    // The numbers are captured by value because the lambda is stored in the template and runs
    // after this function has returned.
    t.build = [layerOrder, animated](const engine::ObjectTemplate& self, engine::Transform* parent) {
        auto* root = engine::GameObject::CreateWith<engine::RectTransform>(self.name, parent);
        auto& panel = root->AddComponent<TPanel>();
        // Set after AddComponent returns, so code run while the component is being added still
        // sees the default order.
        panel.m_layerOrder = layerOrder;
        if (animated) {
            auto& animator = root->AddComponent<engine::Animator>(PanelAnimController());
            panel.m_animators.emplace_back(&animator, UIPanelAnimator::Config{}, UIPanelAnimator::Config{});
        }
        return root;
    };
    return t;
}

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& templates = engine.Get<engine::TemplateRegistry>();
        // Plain and Other share order 1, which gives tests a tie; Menu (0), Animated (2) and Top
        // (5) stand apart.
        templates.Register(PanelTemplate<PlainPanel>("PlainPanel", 1));
        templates.Register(PanelTemplate<OtherPanel>("OtherPanel", 1));
        templates.Register(PanelTemplate<TopPanel>("TopPanel", 5));
        templates.Register(PanelTemplate<CustomMenuPanel>("MenuPanel", 0));
        templates.Register(PanelTemplate<AnimatedPanel>("AnimatedPanel", 2, true));
        engine::Catalog catalog;
        AddPanel(catalog, kPlainGuid, "PlainPanel");
        AddPanel(catalog, kOtherGuid, "OtherPanel");
        AddPanel(catalog, kTopGuid, "TopPanel");
        AddPanel(catalog, kMenuGuid, "MenuPanel");
        AddPanel(catalog, kAnimatedGuid, "AnimatedPanel");
        // Runs while the catalogue is still local, after the five stock entries; the next
        // statement moves it into the store, so later additions would not reach it.
        ExtendCatalog(catalog);
        engine.Get<engine::AssetStore>().SetCatalog(std::move(catalog), engine::ContentPath(""));
        UIPanelsGuidProvider::Register("Tests.UIPanels", TestTable());
        root = engine::GameObject::Create("UIManager");
        ui = &root->AddComponent<UIManager>();
    }
    void TearDown() override { UIPanelsGuidProvider::Unregister("Tests.UIPanels"); }

    virtual void ExtendCatalog(engine::Catalog&) {}
    virtual PanelGuidTable TestTable() {
        // The base and the custom menu panel share one guid, whose template adds a
        // CustomMenuPanel, so asking for either name leads to the subclass.
        return {{PlainPanel::kFullName, kPlainGuid},       {OtherPanel::kFullName, kOtherGuid},
                {TopPanel::kFullName, kTopGuid},           {BaseMenuPanel::kFullName, kMenuGuid},
                {CustomMenuPanel::kFullName, kMenuGuid},   {AnimatedPanel::kFullName, kAnimatedGuid}};
    }

    static void AddPanel(engine::Catalog& catalog, const std::string& guid, const std::string& name) {
        engine::CatalogEntry entry;
        entry.guid = guid;
        entry.address = name;
        entry.kind = engine::AssetKind::ObjectTemplate;
        entry.templateName = name;
        // A rejected entry fails the test but returns only from this helper; SetUp carries on with
        // the next panel.
        ASSERT_TRUE(catalog.Add(std::move(entry)));
    }

    // Ticks until the predicate holds; fails the test after a generous number of frames.
    void TickUntil(const std::function<bool()>& done, int maxFrames = 600) {
        // The predicate is tested before each tick, so one that already holds costs no frame. The
        // assertion below evaluates it again, which counts the result of the last tick, so it must
        // be repeatable.
        for (int i = 0; i < maxFrames && !done(); ++i) engine.Tick();
        ASSERT_TRUE(done());
    }

    // Declared before the engine, so the capture exists before the engine is built and is
    // destroyed after it.
    engine::LogCapture log;
    engine::Engine engine;
    engine::GameObject* root = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace varno::testing
