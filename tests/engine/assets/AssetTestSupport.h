/*
 * Builds a small asset world on disk and in memory, then lets tests load from it through store()
 * and scenes(). SetUp writes the content files, registers a settings factory and a panel template,
 * and hands the parsed catalogue to the store with the temporary folder as its root. The panel's
 * Marker components count injections and note what Awake saw, so a test can check the order of the
 * two. The factory registry is global, so TearDown must undo that registration.
 */
#pragma once
// A fixture with an engine of its own, a throwaway content folder and a catalogue written
// for the test, plus a few registered templates and configuration assets.
#include "engine/assets/AssetStore.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/debug/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace assets_test {

using namespace varno::engine;

// Lower case on purpose: the catalogue below writes this guid in capitals, so finding the panel
// with this constant also exercises guid normalisation.
inline constexpr const char* kPanelGuid = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";
inline constexpr const char* kLevelGuid = "11111111111111111111111111111111";
inline constexpr const char* kConfigGuid = "22222222222222222222222222222222";
inline constexpr const char* kClipGuid = "33333333333333333333333333333333";
// Its entry names nowhere.txt, which SetUp does not write.
inline constexpr const char* kMissingFileGuid = "44444444444444444444444444444444";
inline constexpr const char* kAtlasGuid = "55555555555555555555555555555555";

// Awake reads what Inject gave it.
class Marker : public Behaviour {
public:
    int injected = 0;
    // Stays -1 until Awake runs; afterwards 0 means Awake came before Inject, and 1 means it came
    // after one injection.
    int seenInAwake = -1;
    bool awoken = false;
    int layer = 0;

    void Inject(DiContainer&) override { ++injected; }

protected:
    void Awake() override {
        awoken = true;
        seenInAwake = injected;
    }
};

class GameSettings : public ConfigAsset {
public:
    int levels = 0;
    std::string mode = "default";
    // An absent key leaves its field alone, so reading { "m_mode": "patched" } after the file's
    // values would change mode and keep levels at 12.
    void ReadValues(const Json& values) override {
        if (values.contains("m_levels")) levels = values["m_levels"].get<int>();
        if (values.contains("m_mode")) mode = values["m_mode"].get<std::string>();
    }
};

class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        // The random number keeps test processes running side by side out of each other's folders.
        root = std::filesystem::temp_directory_path() / ("varno-assets-" + std::to_string(device()));
        std::filesystem::create_directories(root);
    }
    ~TempFolder() {
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(root, error);
    }
    // A copy would delete the same folder a second time, perhaps while the other object still uses
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        // An ofstream does not create missing folders, so they have to exist first.
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    std::filesystem::path root;
};

// Four of the six entries carry Preload. GameSettings and Missing do not, so the entry without a
// file stays out of that group.
inline const char* kCatalogText = R"({
  "entries": [
    { "guid": "0A1B2C3D4E5F60718293A4B5C6D7E8F9", "address": "Panel", "labels": ["Preload", "UI"],
      "type": "ObjectTemplate", "template": "PanelTemplate", "values": { "layer": 3 } },
    { "guid": "11111111111111111111111111111111", "address": "Levels/Level01", "labels": ["Preload"],
      "type": "TextAsset", "file": "levels/level01.json" },
    { "guid": "22222222222222222222222222222222", "address": "GameSettings", "type": "ConfigAsset",
      "factory": "GameSettings", "file": "configs/game.json", "values": { "m_mode": "patched" } },
    { "guid": "33333333333333333333333333333333", "address": "Sounds/Coin", "labels": ["Preload"],
      "type": "AudioClip", "file": "sounds/coin.wav" },
    { "guid": "44444444444444444444444444444444", "address": "Missing", "type": "TextAsset", "file": "nowhere.txt" },
    { "guid": "55555555555555555555555555555555", "address": "Icons", "labels": ["Preload"],
      "type": "SpriteAtlas", "file": "sprites/icons.json" }
  ]
})";

class AssetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("levels/level01.json", R"({ "length": 120 })");
        content.Write("configs/game.json", R"({ "m_levels": 12, "m_mode": "file" })");
        content.Write("sounds/coin.wav", "RIFF");
        content.Write("sprites/icons.png", "PNG");
        content.Write("sprites/icons.json",
                      R"({ "texture": "icons.png", "sprites": [ { "name": "coin", "rect": [0, 0, 32, 32] } ] })");
        ConfigAssetFactory::Global().Register<GameSettings>("GameSettings");
        engine.Get<TemplateRegistry>().Register(ObjectTemplate{
            "PanelTemplate", Json{{"layer", 1}, {"title", "Panel"}},
            [](const ObjectTemplate& t, Transform* parent) {
                GameObject* root = GameObject::Create(t.ValueOr<std::string>("title", "?"), parent);
                // The child's Marker is left at layer 0, which tells it apart from a root built
                // with layer 1 or 3.
                root->AddComponent<Marker>().layer = t.ValueOr<int>("layer", 0);
                GameObject* child = GameObject::Create("Child", &root->transform());
                child->AddComponent<Marker>();
                return root;
            }});
        std::vector<CatalogIssue> issues;
        store().SetCatalog(Catalog::FromText(kCatalogText, &issues), content.root);
        // A fatal failure here skips the test body; front() is evaluated only on failure, when the
        // list has an element.
        ASSERT_TRUE(issues.empty()) << issues.front().ToString();
    }
    void TearDown() override { ConfigAssetFactory::Global().Unregister("GameSettings"); }

    AssetStore& store() { return engine.Get<AssetStore>(); }
    SceneManager& scenes() { return engine.Get<SceneManager>(); }

    // Declared before engine so that it is destroyed after it, and the files outlast the engine's
    // assets.
    TempFolder content;
    Engine engine;
};

}  // namespace assets_test
