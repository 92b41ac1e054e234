#pragma once
// A headless engine with the gameplay registered (templates, materials, physics layers)
// over the real content folder, and small helpers to make the pieces under test.
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "game/stick/CottonController.h"
#include "game/stick/StickController.h"
#include "game/stick/StickTemplates.h"
#include "game/track/GameplayRegistration.h"

#include <fstream>
#include <string>

namespace zaffle::test {

namespace engine = varno::engine;

struct GameplayTestWorld {
    engine::Engine engine;
    engine::TemplateRegistry& templates = engine.Get<engine::TemplateRegistry>();
    engine::Input& input = engine.Get<engine::Input>();

    GameplayTestWorld() { RegisterGameplay(templates); }

    // A stick from the default stick's content values, with `overrides` laid over them.
    StickController& MakeStick(const engine::Json& overrides = engine::Json::object(),
                               engine::Transform* parent = nullptr) {
        engine::ObjectTemplate t = templates.Get(kStickTemplate);
        std::ifstream in(std::string(ZAFFLE_CONTENT_SOURCE_DIR) + "/levels/sticks/stick_classic.json");
        t.values = engine::Json::parse(in);
        t.values.merge_patch(overrides);
        engine::GameObject* made = engine::Instantiate(t, parent);
        return *made->GetComponent<StickController>();
    }

    void Press() {
        input.PressFinger({10, 10});
        engine.Tick();
    }
    void Release() {
        input.ReleaseFinger({10, 10});
        engine.Tick();
    }
    // Ticks until the candy has no layer on the way.
    void AwaitLayers(const CottonController& cotton) {
        engine.RunUntil([&] { return cotton.PendingLayers() == 0; }, 20);
    }
};

}  // namespace zaffle::test
