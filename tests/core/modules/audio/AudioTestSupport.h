#pragma once
// The audio service in a world of its own: an engine with 0.1 s frames whose recording
// backend keeps what plays, a content folder with a few tone clips in a catalogue, the
// audio database over them, and the service installed from its installer template - as
// the program does, so a second world over the same preference file is a restart.
#include "../../../engine/audio/WavWriter.h"

#include "core/loading/InstallerObjectTemplate.h"
#include "core/modules/audio/AudioDatabase.h"
#include "core/modules/audio/AudioManager.h"
#include "core/modules/audio/AudioRegistration.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace audio_test {

using namespace varno;
using namespace varno::engine;

inline constexpr double kStep = 0.1;

struct ClipSpec {
    const char* name;
    const char* guid;
    double seconds;
    float volume;
};

// Music lasts long enough to loop only when a test wants it to.
inline const std::vector<ClipSpec> kClips{
    {"Tap", "a0000000000000000000000000000001", 0.2, 0.8f},
    {"Coin", "a0000000000000000000000000000002", 0.3, 1.0f},
    {"MenuMusic", "a0000000000000000000000000000003", 20.0, 0.6f},
    {"LevelMusic", "a0000000000000000000000000000004", 20.0, 0.5f},
    {"Missing", "a0000000000000000000000000000005", 0.0, 1.0f},  // catalogued, file absent
};

// Writes the clips (all but "Missing") and the catalogue text once per folder.
inline std::string WriteContent(const SoundFolder& folder) {
    Json entries = Json::array();
    for (const ClipSpec& clip : kClips) {
        const std::string file = std::string("sounds/") + clip.name + ".wav";
        if (clip.seconds > 0) folder.Write(file, ToneWav(clip.seconds));
        entries.push_back({{"guid", clip.guid}, {"address", std::string("Sounds/") + clip.name}, {"type", "AudioClip"},
                           {"file", file}});
    }
    return Json{{"entries", entries}}.dump();
}

class AudioWorld {
public:
    AudioWorld(const SoundFolder& folder, const std::optional<std::filesystem::path>& prefsFile = std::nullopt) {
        if (prefsFile) engine.Get<Preferences>().Open(*prefsFile);
        engine.Get<AssetStore>().SetCatalog(Catalog::FromText(WriteContent(folder)), folder.root);
        auto database = std::make_shared<AudioDatabase>();
        for (const ClipSpec& clip : kClips) {
            AudioConfig config;
            config.audioClipName = clip.name;
            config.audioClip = std::make_shared<AssetReferenceAudioClip>(clip.guid);
            config.volume = clip.volume;
            database->audioClips.push_back(std::move(config));
        }
        Resources::Register(std::string(AudioDatabase::ResourceName), database);
        RegisterAudio(engine.Get<TemplateRegistry>());
    }
    ~AudioWorld() {
        engine.Get<Preferences>().Flush();
        Resources::Reset();
    }

    // The service as the application context installs it.
    AudioManager& Install() {
        InstallerObjectTemplate(std::string(kAudioInstallerTemplate)).InstallInto(container);
        container.FinishInstalling();
        return container.Resolve<AudioManager>();
    }

    AudioSource& Sounds() { return *container.Resolve<AudioManager>().soundsSource; }
    AudioSource& Music() { return *container.Resolve<AudioManager>().musicSource; }
    RecordingAudioBackend& Recorder() { return engine.Get<AudioSystem>().recorder(); }
    // Names of the clips started so far on a source, in order.
    std::vector<std::string> Played(const std::string& source) {
        std::vector<std::string> names;
        for (const AudioPlayRecord& play : Recorder().Plays())
            if (play.source == source) names.push_back(play.clip);
        return names;
    }

    Engine engine{std::make_unique<SimulatedClock>(kStep)};
    SceneManager& scenes = engine.Get<SceneManager>();
    DiContainer container;
};

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() : world(std::make_unique<AudioWorld>(folder)) {}
    void SetUp() override { manager = &world->Install(); }

    SoundFolder folder;
    std::unique_ptr<AudioWorld> world;
    AudioManager* manager = nullptr;
};

}  // namespace audio_test
