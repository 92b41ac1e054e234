/*
 * Describes how the menu and the in-level panel are built, and supplies their templates and panel
 * table rows. Each template function only fills in a name, default values and a build function;
 * the objects come into being when that function runs with the values it is given. The build
 * functions share the helpers for badges, confetti and colours. The menu's build also calls the
 * one stored extension, which is shared state and must be set before the menu is built.
 */
#include "game/panels/GamePanels.h"

#include "core/ui/PanelBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/panels/AudioSwitchToggle.h"
#include "game/panels/CustomMenuPanel.h"
#include "game/panels/GamePanel.h"
#include "game/panels/PanelMotion.h"
#include "gamecore/module/GameCorePanels.h"

namespace zaffle::GamePanels {

using namespace varno::panel_builder;
namespace engine = varno::engine;

namespace {

// A pair in the values is read as a vector, x as the minimum and y as the maximum: "speed": [4, 8]
// gives min 4 and max 8. The two are not reordered, so the content must list the smaller first.
engine::ParticleRange ReadRange(const Values& values, const char* key, engine::ParticleRange fallback) {
    engine::Vector2 range = ReadVector2(values, key, {fallback.min, fallback.max});
    return {range.x, range.y};
}

// A colour inside an array has no key, so it is wrapped as "color" for ReadColor. A missing entry
// takes its own fallback: with one colour listed, index 1 still gets the default.
engine::Color ReadColorAt(const Values& colors, std::size_t index, engine::Color fallback) {
    if (!colors.is_array() || colors.size() <= index) return fallback;
    Values wrapped = Values::object();
    wrapped["color"] = colors[index];
    return ReadColor(wrapped, fallback);
}

// One burst of pastel paper when a track is won: nothing plays until the panel asks.
engine::ParticleSystem& MakeConfetti(engine::Transform& parent, const Values& values) {
    // GamePanel moves this emitter in front of the main camera before playing, so the position
    // here counts only when there is no such camera.
    GameObject* object = Box("Confetti", parent, values, {1080, 10}, {0, -960});
    auto& fx = object->AddComponent<engine::ParticleSystem>();
    auto& main = fx.main();
    main.playOnAwake = false;
    main.looping = false;
    main.duration = 1.0f;
    main.startLifetime = ReadRange(values, "lifetime", {2.0f, 3.0f});
    main.startSpeed = ReadRange(values, "speed", {9.0f, 15.0f});
    main.startSize = ReadRange(values, "size", {0.15f, 0.3f});
    main.gravityModifier = Read<float>(values, "gravity", 1.0f);
    const Values colors = Read<Values>(values, "colors", Values::array());
    main.startColor = {ReadColorAt(colors, 0, engine::Color(1.0f, 0.72f, 0.82f, 1.0f)),
                       ReadColorAt(colors, 1, engine::Color(0.65f, 0.85f, 1.0f, 1.0f))};
    // World space keeps paper already thrown independent of later movement of the emitter.
    main.simulationSpace = engine::ParticleSimulationSpace::World;
    auto& emission = fx.emission();
    // With no steady rate, all the paper comes from the single burst at time 0.
    emission.rateOverTime = 0.0f;
    emission.bursts = {{0.0f, Read<int>(values, "count", 120)}};
    // The cap is raised to fit the burst, never lowered: a cap of 100 with the default count of
    // 120 becomes 120, where otherwise 20 pieces would be lost.
    main.maxParticles = std::max(main.maxParticles, emission.bursts.front().count);
    auto& shape = fx.shape();
    shape.type = engine::ParticleShapeType::Cone;
    shape.angle = Read<float>(values, "angle", 35.0f);
    shape.radius = 0.5f;
    return fx;
}

// A soft pill (or a picture, given a "sprite") behind a label, where the layout asks for
// one ("color" in its section): it keeps texts readable over the 3D level.
void Badge(const char* name, engine::Transform& parent, const Values& values) {
    if (!values.is_object() || !values.contains("color")) return;
    GameObject* badge = Box(name, parent, values, {360, 116}, {0, 0});
    auto& image = AddImage(*badge, values, engine::Color(1, 1, 1, 0.86f));
    image.SetRaycastTarget(false);
    image.SetSprite(Read<std::string>(values, "sprite", ""));
}

// A function-local static is constructed on first use, so an extension can be set at any point of
// start-up.
MenuExtension& Extension() {
    static MenuExtension extension;
    return extension;
}

}  // namespace

// Replaces the extension set before; an empty function removes it.
void SetMenuExtension(MenuExtension extension) { Extension() = std::move(extension); }

engine::ObjectTemplate CustomMenuTemplate() {
    engine::ObjectTemplate t;
    t.name = varno::GameCorePanels::kMenuPanelTemplate;
    t.values = {{"m_layerOrder", 10}};
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        GameObject* root = nullptr;
        auto& panel = PanelRoot<CustomMenuPanel>(self, parent, root);
        Badge("TitleCloud", root->transform(), Section(self, "m_titleCloud"));
        Label("Title", root->transform(), Section(self, "m_title"), {900, 220}, {0, 560}, 140);
        Badge("LevelBadge", root->transform(), Section(self, "m_levelBadge"));
        panel.m_levelText = Label("Level", root->transform(), Section(self, "m_levelText"), {700, 120}, {0, 360}, 72);
        LabelledButton start =
            MakeButton("StartButton", root->transform(), Section(self, "m_startButton"), {0, -560}, "Play");
        panel.m_startButton = start.button;
        AddAudioToggles(self, root->transform());
        // Looked up when the panel is built, not when the template is made, so an extension set
        // after registration still counts. By now the start button and audio toggles exist.
        if (const MenuExtension& extend = Extension()) extend(self, *root, panel);
        AddAnimator(self, *root, panel);
        // The motion follows an animator's states, so a root left without an animator gets none.
        if (auto* animator = root->GetComponent<engine::Animator>()) PanelMotion::Attach(*root, *animator);
        return root;
    };
    return t;
}

engine::ObjectTemplate GamePanelTemplate() {
    engine::ObjectTemplate t;
    t.name = kGamePanelTemplate;
    t.values = {{"m_layerOrder", 5}};
    t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
        GameObject* root = nullptr;
        auto& panel = PanelRoot<GamePanel>(self, parent, root);
        Badge("LevelBadge", root->transform(), Section(self, "m_levelBadge"));
        panel.m_levelText = Label("Level", root->transform(), Section(self, "m_levelText"), {600, 110}, {0, 820}, 64);
        panel.m_confettiFx = &MakeConfetti(root->transform(), Section(self, "m_confettiFx"));
        AddAnimator(self, *root, panel);
        if (auto* animator = root->GetComponent<engine::Animator>()) PanelMotion::Attach(*root, *animator);
        return root;
    };
    return t;
}

void RegisterTemplates(engine::TemplateRegistry& registry) {
    for (auto make : {&CustomMenuTemplate, &GamePanelTemplate}) {
        engine::ObjectTemplate t = make();
        // The first registration of a name wins, hence the order the menu template depends on.
        if (!registry.Find(t.name)) registry.Register(std::move(t));
    }
}

varno::PanelGuidTable Rows() {
    return {{CustomMenuPanel::kFullName, varno::GameCorePanels::kMenuPanelGuid},
            {GamePanel::kFullName, std::string(kGamePanelGuid)}};
}

}  // namespace zaffle::GamePanels
