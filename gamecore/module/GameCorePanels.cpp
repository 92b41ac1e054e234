/*
 * Describes how the menu panel is built and under which names it is found. The template holds a
 * build function that creates the objects when the panel is instantiated, while Register and Rows
 * make the template and its identifier known.
 */
#include "gamecore/module/GameCorePanels.h"

#include "core/ui/PanelBuilder.h"
#include "engine/scene/TemplateRegistry.h"
#include "gamecore/module/MenuPanel.h"

namespace varno::GameCorePanels {

using namespace panel_builder;

engine::ObjectTemplate MenuTemplate() {
    engine::ObjectTemplate t;
    t.name = kMenuPanelTemplate;
    t.values = {{"m_layerOrder", 10}};
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        GameObject* root = nullptr;
        auto& panel = PanelRoot<MenuPanel>(self, parent, root);
        Label("Title", root->transform(), Section(self, "m_title"), {900, 220}, {0, 520}, 120);
        // The panel keeps pointers to this label and to the start button below, whereas the title
        // is not kept.
        panel.m_levelText = Label("Level", root->transform(), Section(self, "m_levelText"), {700, 120}, {0, 340}, 64);
        LabelledButton start = MakeButton("StartButton", root->transform(), Section(self, "m_startButton"), {0, -520},
                                          "Play");
        panel.m_startButton = start.button;
        AddAnimator(self, *root, panel);
        return root;
    };
    return t;
}

void Register(engine::TemplateRegistry& registry) {
    // The first registration under the name wins, so a game's own menu template must be registered
    // before this call.
    if (!registry.Find(kMenuPanelTemplate)) registry.Register(MenuTemplate());
}

PanelGuidTable Rows() { return {{kMenuPanelFullName, kMenuPanelGuid}}; }

}  // namespace varno::GameCorePanels
