/*
 * Checks which sounds, tracks and switch changes the game's panels ask of the audio service. The
 * fixture binds a recording fake in the container, and the fake appends each request to one list,
 * so a test shows panels, clicks, and then compares the list in order. A second fixture binds no
 * audio service and checks that the sound toggle is then hidden.
 */
#include "../panels/PanelsFixture.h"

#include "core/modules/audio/IAudioManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "game/audio/GameSoundNames.h"
#include "game/audio/screens/GameSounds.h"
#include "game/panels/AudioSwitchToggle.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace zaffle_panels_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the game asked of the audio service, as "sound:Name", "music:Name", "sound=0", ...
class RecordingAudio final : public IAudioManager {
public:
    std::vector<std::string> calls;
    // The two switches start out different, so a toggle that showed the other one's state would
    // fail the test.
    bool sound = true;
    bool music = false;

    bool CanPlay() const override { return true; }
    void SetCanPlay(bool) override {}
    bool IsSoundActive() const override { return sound; }
    void SetIsSoundActive(bool active) override {
        sound = active;
        calls.push_back(std::string("sound=") + (active ? "1" : "0"));
    }
    bool IsMusicActive() const override { return music; }
    void SetIsMusicActive(bool active) override {
        music = active;
        calls.push_back(std::string("music=") + (active ? "1" : "0"));
    }
    void PlaySound(std::string_view name, float, float) override { calls.push_back("sound:" + std::string(name)); }
    void PlayMusic(std::string_view name, float) override { calls.push_back("music:" + std::string(name)); }
};

class GameAudioTest : public PanelsFixture {
protected:
    void InstallExtras(engine::DiContainer& c) override {
        c.Bind<IAudioManager>().FromInstance(audio);
        // NonLazy has GameSounds built along with the container, as nothing in this suite resolves
        // it by hand.
        c.Bind<zaffle::GameSounds>().AsSingle().NonLazy();
    }
    // Null when there is no menu, no child of that name or no Toggle on it, so callers assert
    // before they use the result.
    engine::Toggle* MenuToggle(const char* name) const {
        auto* object = Menu() ? Menu()->gameObject().transform().Find(name) : nullptr;
        return object ? object->gameObject().GetComponent<engine::Toggle>() : nullptr;
    }

    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
};

TEST_F(GameAudioTest, TheMenuTogglesShowTheStoredSwitchesAndWriteThemWhenFlipped) {
    ShowMenu();
    engine::Toggle* sound = MenuToggle("SoundToggle");
    engine::Toggle* music = MenuToggle("MusicToggle");
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(sound->isOn());
    EXPECT_FALSE(music->isOn());
    EXPECT_FALSE(music->graphic()->enabled());  // the "on" fill shows the state

    // Showing the menu has already recorded its music, so the list starts afresh before the
    // clicks.
    audio->calls.clear();
    EXPECT_TRUE(sound->Click());
    EXPECT_TRUE(music->Click());
    EXPECT_FALSE(audio->sound);
    EXPECT_TRUE(audio->music);
    // Each click records its switch first and its tap second. The tap is asked for even after the
    // sound went off: the recorder notes requests without looking at the switch.
    EXPECT_THAT(audio->calls, ElementsAre("sound=0", "sound:ButtonTap", "music=1", "sound:ButtonTap"));
}

TEST_F(GameAudioTest, TheMenuBringsItsMusicOnceAndTheLevelPanelItsOwn) {
    ShowMenu();
    ui->HidePanel(MenuGuid());
    ASSERT_TRUE(RunUntil([&] { return !ui->IsShow(MenuGuid()); }));
    ShowMenu();  // the menu's track goes on
    ui->ShowPanel(GameGuid());
    ASSERT_TRUE(RunUntil([&] { return ui->IsShow(GameGuid()); }));
    // The list is not cleared in this test, so a request for MenuMusic from the second ShowMenu
    // would appear as an extra entry.
    EXPECT_THAT(audio->calls, ElementsAre("music:MenuMusic", "music:LevelMusic"));
}

TEST_F(GameAudioTest, AShownPanelsButtonsTapUntilItHides) {
    ShowMenu();
    audio->calls.clear();
    Menu()->m_startButton->Click();
    EXPECT_THAT(audio->calls, ElementsAre("sound:ButtonTap"));

    ui->HidePanel(MenuGuid());
    ASSERT_TRUE(RunUntil([&] { return !ui->IsShow(MenuGuid()); }));
    audio->calls.clear();
    // Both are set so that the click itself can go through. The empty list then means the tap is
    // no longer attached, not that the button is dead.
    Menu()->m_startButton->gameObject().SetActive(true);
    Menu()->m_startButton->SetInteractable(true);
    Menu()->m_startButton->Click();
    EXPECT_THAT(audio->calls, IsEmpty());
}

class GameWithoutAudioTest : public PanelsFixture {};

TEST_F(GameWithoutAudioTest, WithoutAnAudioServiceTheTogglesAreHidden) {
    ShowMenu();
    auto* sound = Menu()->gameObject().transform().Find("SoundToggle");
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->gameObject().activeSelf());
}

}  // namespace
}  // namespace zaffle_panels_test
