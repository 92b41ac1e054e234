/*
 * Drives saved preferences through a running Engine and checks what reaches the file, and when. A
 * test opens a file or attaches a store, makes changes through the static PlayerPrefs calls, then
 * ticks the engine or lets it go out of scope. The outcome is read by another route where it
 * matters: a raw connection, or a store opened afterwards.
 */
#include "engine/prefs/Preferences.h"

#include "PrefsTestSupport.h"
#include "engine/runtime/Engine.h"

using namespace varno::engine;
using prefs_test::RawConnection;
using prefs_test::ScratchDir;

namespace {

struct PreferencesFacility : ::testing::Test {
    ScratchDir dir;
    std::filesystem::path file = dir / std::string(Preferences::DefaultFileName);
};

}  // namespace

TEST_F(PreferencesFacility, FlushesAtTheEndOfEveryFrameThatChangedSomething) {
    Engine engine;
    ASSERT_TRUE(engine.Get<Preferences>().Open(file));
    // Has to follow Open(file): this connection does not create a missing file, and the scratch
    // folder starts empty.
    RawConnection raw(file);

    int frame = 0;
    engine.Loop().AddHook(FramePhase::Update, "game", [&] {
        ++frame;
        if (frame == 1) {
            PlayerPrefs::SetInt("coins", 100);
            PlayerPrefs::SetString("name", "stick");
        }
        if (frame == 3) PlayerPrefs::DeleteKey("name");
    });
    // A change made by a late hook of the last phase still belongs to this frame.
    engine.Loop().AddHook(FramePhase::Render, "render", [&] {
        if (frame == 1) PlayerPrefs::SetInt("rendered", 1);
    });

    engine.Tick();
    EXPECT_EQ(raw.Value("coins"), "100");
    EXPECT_EQ(raw.Value("rendered"), "1");
    // Equal readings before and after the second tick prove that nothing was committed, which
    // comparing values alone could not show.
    long long version = raw.DataVersion();

    engine.Tick();  // nothing changed: nothing written
    EXPECT_EQ(raw.DataVersion(), version);

    engine.Tick();
    EXPECT_EQ(raw.Value("name"), std::nullopt);
    EXPECT_EQ(raw.Value("coins"), "100");
}

TEST_F(PreferencesFacility, ChangesOfTheLastFrameAreSavedWhenTheEngineStops) {
    {
        Engine engine;
        ASSERT_TRUE(engine.Get<Preferences>().Open(file));
        PlayerPrefs::SetInt("coins", 5);
        EXPECT_TRUE(PlayerPrefs::HasKey("coins"));
    }
    // No Tick ran above, so a 5 found here was written while the engine shut down.
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("coins"), 5);
}

TEST_F(PreferencesFacility, AnAttachedStoreIsFlushedButStaysOpen) {
    // Declared outside the engine's block so that it outlives the engine it is attached to.
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    {
        Engine engine;
        engine.Get<Preferences>().Attach(store);
        PlayerPrefs::SetString("tool", "yes");
        engine.Tick();
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    EXPECT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetString("tool"), "yes");
}

TEST_F(PreferencesFacility, WithoutAFileValuesLiveForTheRun) {
    Engine engine;
    PlayerPrefs::SetInt("volume", 3);
    engine.Tick();
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}
