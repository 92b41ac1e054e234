// The data folder as testers and players meet it: stores damaged or written by something
// else, and a second game started on the same folder.
#include "E2ESupport.h"
#include "engine/prefs/FolderLock.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

using varno::engine::PreferenceStore;

namespace {

// Gives the names directly inside the folder, to compare before and after a run: a file added or
// removed shows up, changed contents do not.
std::set<std::string> Listing(const e2e::DataDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.insert(entry.path().filename());
    return names;
}

}  // namespace

TEST(PrefsCommand, TextThatIsNotUtf8IsShownEscapedAndNeverStored) {
    e2e::DataDir dir;
    {
        // The block ends this store's life before the program opens the same file. There is no
        // Flush call, so the test relies on the values being on disk once the store is destroyed.
        PreferenceStore store;  // as a foreign tool or an old build could have written it
        ASSERT_TRUE(store.Open(dir.Prefs()));
        // The literal is in two pieces because a hex escape takes every hex digit after it: in one
        // piece, \xfe would swallow the f of fle.
        store.SetString("name", "Zaf\xff\xfe" "fle");
        store.SetString("bad\xc3key", "ok");
        store.SetInt("no_ads", 1);
    }
    auto dump = e2e::RunZaffle({"prefs", "dump", "--data-dir", dir.Path()});
    ASSERT_EQ(dump.exitCode, 0) << dump;
    auto all = nlohmann::json::parse(dump.output);
    // After parsing, byte 0xff stands as four characters: a backslash, x, f and f. Raw bytes would
    // not get this far, since the JSON parser throws on text that is not UTF-8.
    EXPECT_EQ(all["name"], "Zaf\\xff\\xfefle");
    EXPECT_EQ(all["bad\\xc3key"], "ok");
    EXPECT_EQ(all["no_ads"], 1);
    auto get = e2e::RunZaffle({"prefs", "get", "name", "--data-dir", dir.Path()});
    EXPECT_EQ(get.exitCode, 0) << get;
    EXPECT_EQ(get.output, "Zaf\\xff\\xfefle\n");

    for (const std::vector<std::string>& args : {std::vector<std::string>{"prefs", "set", "name", "a\xff" "b"},
                                                 std::vector<std::string>{"prefs", "set", "k\xc0", "v"}}) {
        auto withDir = args;
        withDir.insert(withDir.end(), {"--data-dir", dir.Path()});
        auto set = e2e::RunZaffle(withDir);
        EXPECT_EQ(set.exitCode, 2) << set;
        EXPECT_NE(set.output.find("is not UTF-8 text"), std::string::npos) << set;
        EXPECT_EQ(std::count(set.output.begin(), set.output.end(), '\n'), 1) << set;
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir.Prefs()));
    // The raw bytes are still there: escaping was for display only, and the refused set did not
    // replace the value.
    EXPECT_EQ(store.GetString("name"), "Zaf\xff\xfe" "fle");
}

TEST(PrefsCommand, ReadingADamagedStoreChangesNothingAndFails) {
    e2e::DataDir dir;
    std::ofstream(dir.Prefs(), std::ios::binary) << std::string(4096, '\x5a');
    const auto before = Listing(dir);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"prefs", "dump"}, std::vector<std::string>{"prefs", "get", "no_ads"}}) {
        auto withDir = args;
        withDir.insert(withDir.end(), {"--data-dir", dir.Path()});
        auto run = e2e::RunZaffle(withDir);
        EXPECT_EQ(run.exitCode, 1) << run;
        EXPECT_NE(run.output.find("cannot read the preference store"), std::string::npos) << run;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run;
        EXPECT_EQ(Listing(dir), before) << run;
    }
    // Names alone would miss a store overwritten in place, so the bytes are compared too.
    std::ifstream in(dir.Prefs(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(4096, '\x5a'));
}

TEST(DataFolder, ASecondGameOnTheFolderSaysSoAndTouchesNothing) {
    e2e::DataDir dir;
    // The test process holds the lock itself, so no timing between two programs is involved.
    auto held = varno::engine::FolderLock::TryAcquire(dir.Path());  // the first game
    ASSERT_TRUE(held.lock) << held.error;
    // Listed after the lock is taken, so a file the lock itself may create is part of the starting
    // state.
    const auto before = Listing(dir);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--frames", "60"}, std::vector<std::string>{"prefs", "set", "no_ads", "1"}}) {
        auto withDir = args;
        withDir.insert(withDir.end(), {"--data-dir", dir.Path()});
        auto run = e2e::RunZaffle(withDir);
        EXPECT_EQ(run.exitCode, 5) << run;
        EXPECT_NE(run.output.find("another game holds its lock"), std::string::npos) << run;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run;
        EXPECT_EQ(Listing(dir), before) << "no log, no store: " << run;
    }
    // Reading needs no lock; and once the first game is gone the folder is free again.
    EXPECT_EQ(e2e::RunZaffle({"prefs", "dump", "--data-dir", dir.Path()}).exitCode, 0);
    held.lock.reset();
    auto run = e2e::RunZaffle({"--headless", "--frames", "60", "--data-dir", dir.Path()});
    EXPECT_EQ(run.exitCode, 0) << run;
}

// The profile, the log, the lock and the analytics journal are the player's: nothing the game
// keeps can be read by another account.
TEST(DataFolder, EverythingAPlayedLevelLeavesIsTheOwnersAlone) {
    e2e::DataDir dir;
    // None of these folders exist yet, so the program has to create them and their modes are its
    // doing. The walk below starts at "made" because the scratch folder above it was created by
    // the test.
    const std::filesystem::path data = std::filesystem::path(dir.Path()) / "made/by/the/game";
    auto run = e2e::RunZaffle({"--headless", "--bot", "smart", "--levels", "1", "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run;
    namespace fs = std::filesystem;
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(std::filesystem::path(dir.Path()) / "made")) {
        // Keeps the nine read, write and execute bits. A set-group-ID bit, which a folder can
        // inherit from its parent, would otherwise break the exact comparison.
        const auto mode = entry.status().permissions() & fs::perms::all;
        if (entry.is_directory()) {
            EXPECT_EQ(mode, fs::perms::owner_all) << entry.path();
        } else {
            files.insert(entry.path().filename());
            EXPECT_EQ(mode, fs::perms::owner_read | fs::perms::owner_write) << entry.path();
        }
    }
    // Without this the loop would also pass when one of these files was never written.
    EXPECT_TRUE(files.count("analytics.jsonl") && files.count("prefs.db") && files.count("zaffle.log"))
        << ::testing::PrintToString(files);
}
