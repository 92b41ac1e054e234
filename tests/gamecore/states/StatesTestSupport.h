#pragma once
// The framework's game-state graph over the shared fakes, with a bare menu panel unless a
// suite needs the real one.
#include "core/ui/UiPanel.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/main/MenuPanelData.h"
#include "tests/support/assets/TemplateEntry.h"
#include "tests/support/states/GameStatesWorld.h"

#include <memory>
#include <string>

namespace states_test {

using namespace varno;
using varno::testing::RecordingAnalytics;
using varno::testing::SentEvent;

// The menu panel as the panel table knows it, made from a bare template.
struct TestMenuPanel : UiPanel<MenuPanelData> {
    static constexpr const char* kFullName = kMenuPanelFullName;
};
inline constexpr const char* kMenuGuid = "0b000000000000000000000000000001";

class GameStatesFixture : public varno::testing::GameStatesWorld {
protected:
    std::string StateGraph() const override { return "animators/GameStates.json"; }
    void RegisterStateTypes() override { RegisterGameStates(); }

    // The menu panel's template: a bare one unless a suite needs the real panel.
    virtual engine::ObjectTemplate MenuTemplate() {
        engine::ObjectTemplate menu;
        menu.name = "MenuPanel";
        menu.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
            auto* root = engine::GameObject::CreateWith<engine::RectTransform>(self.name, parent);
            root->AddComponent<TestMenuPanel>();
            return root;
        };
        return menu;
    }
    void RegisterPanels() override {
        engine::ObjectTemplate menu = MenuTemplate();
        engine.Get<engine::TemplateRegistry>().Register(menu);
        engine::Catalog catalog;
        ASSERT_TRUE(catalog.Add(varno::testing::TemplateEntry(kMenuGuid, "MenuPanel", menu.name)));
        engine.Get<engine::AssetStore>().SetCatalog(std::move(catalog), engine::ContentPath(""));
        RegisterPanelRows("Tests.GameStatesPanels", {{kMenuPanelFullName, kMenuGuid}});
    }

    bool MenuShown() const { return ui->IsShow(kMenuGuid); }
    // The menu panel's data while it is shown; none otherwise.
    std::shared_ptr<MenuPanelData> MenuData() const {
        auto* panel = ui->TryGetPanel<TestMenuPanel>();
        return panel ? panel->Data() : nullptr;
    }
};

}  // namespace states_test
