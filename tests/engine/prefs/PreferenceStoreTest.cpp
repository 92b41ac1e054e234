/*
 * Runs the preference store against real SQLite files in a scratch folder and checks what reaches
 * the disk, not only what the store says of itself. Changes gather in memory until a flush, save
 * or close writes them, so the tests look at the file through a second connection, by reopening
 * it, or byte by byte. Child processes that end without closing stand in for killed games. The
 * rest covers files that are empty, damaged or impossible to open, and the permissions of what the
 * store creates.
 */
#include "engine/prefs/PreferenceStore.h"

#include "PrefsTestSupport.h"
#include "engine/debug/Log.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

using namespace varno::engine;
using prefs_test::RawConnection;
using prefs_test::ScratchDir;

namespace {

// GoogleTest builds a new fixture for every test, so none sees another's file. The path is built
// from dir, which must therefore stay declared before it.
struct PreferenceStoreTest : ::testing::Test {
    ScratchDir dir;
    std::filesystem::path file = dir / "data/prefs.db";  // the folder does not exist yet
};

// Binary mode keeps the bytes exact for the comparisons below. A file that cannot be opened reads
// as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The folder must already exist, as a stream creates none, and the
// temporary stream is closed by the end of the statement, so the bytes can be read back at once.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopenWithTheirKinds) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("level", 12);
        // The lowest int is written as a subtraction because 2147483648 does not fit an int, and
        // the minus sign is applied only after the literal is read.
        store.SetInt("negative", -2147483647 - 1);
        store.SetString("user", R"({"Coins": 150})");
        store.SetString("digits", "0042");  // text that looks like a number stays text
        store.SetString("empty", "");
        store.SetInt("changes kind", 1);
        store.SetString("changes kind", "now text");
        store.SetInt("deleted", 5);
        // Saved before the deletion, so that the key is really in the file and closing has to
        // remove a stored row, not just forget a pending one.
        store.Save();
        store.DeleteKey("deleted");
    }  // closing flushes the deletion

    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("level"), 12);
    EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(store.GetString("user"), R"({"Coins": 150})");
    EXPECT_EQ(store.GetString("digits"), "0042");
    EXPECT_EQ(store.KindOf("digits"), PreferenceKind::String);
    EXPECT_EQ(store.GetString("changes kind"), "now text");
    EXPECT_FALSE(store.HasKey("deleted"));
    // The keys come back sorted, and the one that changed its kind is listed once.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"changes kind", "digits", "empty", "level", "negative", "user"}));
}

TEST_F(PreferenceStoreTest, EmptyTextIsAValueAndAMissingKeyGivesTheDefault) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetString("empty", "");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetString("missing", "default"), "default");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    // The same object is closed and opened again, so the second round of checks reads the empty
    // text from the file.
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
}

// Nothing is converted between kinds: the text "3" does not read as the number 3. A returned
// default therefore does not prove that a key is missing; HasKey does.
TEST_F(PreferenceStoreTest, ReadingTheOtherKindGivesTheDefault) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("number", 3);
    store.SetString("text", "3");
    EXPECT_EQ(store.GetString("number", "d"), "d");
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_TRUE(store.HasKey("number"));
    EXPECT_TRUE(store.HasKey("text"));
}

TEST_F(PreferenceStoreTest, HostileKeysAndValuesAreStoredVerbatim) {
    // The key with a zero byte is built with its length, 3 + 1 + 6 = 10, because a plain literal
    // would end at the zero.
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "a; DROP TABLE preferences; --",
        "'); DELETE FROM preferences; --",
        "%_wildcards_%",
        std::string("nul\0inside", 10),
        "\xF0\x9F\x8D\xAD candy",
        std::string(10000, 'k'),
        "",
    };
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        for (const auto& key : keys) store.SetString(key, key + " value; '\"");
    }
    RawConnection raw(file);
    // One row for each key shows that none was run as SQL, cut short or merged with another.
    EXPECT_EQ(raw.Count(), static_cast<long long>(keys.size()));
    EXPECT_EQ(raw.Value("it's"), "it's value; '\"");

    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    for (const auto& key : keys) EXPECT_EQ(store.GetString(key), key + " value; '\"") << key.substr(0, 40);
    // Would be found if the key with the zero byte had been cut off at it.
    EXPECT_FALSE(store.HasKey("nul"));
}

TEST_F(PreferenceStoreTest, OtherConnectionsSeeAFlushWholeOrNotAtAll) {
    PreferenceStore store;
    // The very short wait lets the flushes against the locked file fail quickly instead of holding
    // up the test.
    ASSERT_TRUE(store.Open(file, std::chrono::milliseconds(1)));
    RawConnection raw(file);

    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "three");
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(raw.Count(), 0);  // writes stay in memory until the flush

    // Another writer holds the file: the flush writes nothing and keeps everything pending.
    ASSERT_TRUE(raw.Exec("BEGIN IMMEDIATE"));
    {
        // Lives only for this block, so the message about the recovery goes to the second capture
        // below.
        LogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(log.Count(LogLevel::Error, "could not save"), 1);  // once per run of failures
    }
    EXPECT_EQ(raw.Count(), 0);
    // Gives up the write lock that BEGIN IMMEDIATE took, so the next flush can get through.
    ASSERT_TRUE(raw.Exec("COMMIT"));
    EXPECT_TRUE(store.HasUnsavedChanges());

    LogCapture log;
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saved again after 2 failed attempts"));
    // The three values set before the failed attempts arrive together, without being set again.
    EXPECT_EQ(raw.Count(), 3);
    EXPECT_EQ(raw.Value("c"), "three");
    EXPECT_FALSE(store.HasUnsavedChanges());

    // Nothing changed: no transaction at all.
    long long version = raw.DataVersion();
    store.SetInt("a", 1);  // same value
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.Flush());
    // SQLite changes this number for a connection when another one commits, so the same number
    // means that the flush wrote nothing.
    EXPECT_EQ(raw.DataVersion(), version);

    // The clearing waits for the flush like any other change, and the order counts: the key set
    // after it must survive it. The file goes from 3 rows straight to 1.
    store.DeleteAll();
    store.SetInt("after", 9);
    EXPECT_EQ(raw.Count(), 3);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(raw.Count(), 1);
    EXPECT_EQ(raw.Value("after"), "9");
}

TEST_F(PreferenceStoreTest, AFlushedValueSurvivesAProcessThatDiesWithoutClosing) {
    // The parent opens its store only after the child has ended, since an SQLite connection must
    // not be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore store;
        store.Open(file);
        store.SetString("record", "saved");
        store.Flush();
        store.SetString("unflushed", "lost");
        _exit(0);  // no destructors, no close, no checkpoint
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));

    PreferenceStore store;
    // The child left its write-ahead log unmerged, so this open has to recover the record from it.
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetString("record"), "saved");
    EXPECT_FALSE(store.HasKey("unflushed"));
}

// A game killed between creating its store and the first write leaves an empty file: the
// read-only open used by the prefs commands finds an empty store, not an error.
TEST_F(PreferenceStoreTest, AReadOnlyOpenOfAStoreKilledBeforeItsFirstWriteFindsItEmpty) {
    std::filesystem::create_directories(file.parent_path());
    // SQLite takes a file of zero bytes for a valid database without tables, so the preferences
    // table is missing as well.
    WriteFile(file, "");
    PreferenceStore store;
    std::string error;
    ASSERT_TRUE(store.OpenReadOnly(file, error)) << error;
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_EQ(ReadFile(file), "") << "a read changes nothing";
}

// A game killed in the middle of a write in rollback mode (as while its store switches to WAL)
// leaves a hot journal that a read-only connection may not roll back.
TEST_F(PreferenceStoreTest, AReadOnlyOpenOfAStoreKilledMidWriteReadsWhatWasCommittedAndChangesNothing) {
    std::filesystem::create_directories(file.parent_path());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // The record is committed on its own before BEGIN. With a cache of one page, the 3000 rows
        // that follow do not fit in memory and spill into the main file before any commit, so only
        // the journal can tell which pages to undo.
        sqlite3_exec(db,
                     "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1;"
                     "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                     "INSERT INTO preferences VALUES ('record', 'saved');"
                     "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                     " INSERT INTO preferences SELECT 'uncommitted' || i, printf('%.100c', 'v') FROM n;",
                     nullptr, nullptr, nullptr);
        _exit(0);  // mid-transaction: the journal stays hot
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::filesystem::path journal = file.string() + "-journal";
    ASSERT_TRUE(std::filesystem::exists(journal));
    // Both files are kept as they were, to show that the read-only open neither rolls back nor
    // removes the journal.
    const std::string storeBefore = ReadFile(file), journalBefore = ReadFile(journal);

    PreferenceStore store;
    std::string error;
    ASSERT_TRUE(store.OpenReadOnly(file, error)) << error;
    EXPECT_EQ(store.GetString("record"), "saved");
    EXPECT_EQ(store.Keys().size(), 1u);
    store.Close();
    EXPECT_EQ(ReadFile(file), storeBefore) << "a read changes nothing";
    EXPECT_EQ(ReadFile(journal), journalBefore);

    // An ordinary open may write, so here the rollback is really carried out on the file.
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"record"}) << "the writer rolls back to the same";
}

TEST_F(PreferenceStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // A file whose header is not a database, and a real store with one page overwritten.
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::path damaged = dir / "damaged.db";
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(damaged));
        // 2000 values of 100 bytes make at least 200000 bytes, far more than the three blocks of
        // 4096 needed below. Closing the store moves them from the log into the main file, which
        // is then read.
        for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    std::string pageDamaged = ReadFile(damaged);
    ASSERT_GT(pageDamaged.size(), 3 * 4096u);
    // Overwrites the third block, bytes 8192 to 12287. The header at the start stays whole, so the
    // damage cannot be noticed from the header alone.
    for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) pageDamaged[i] = '\x5a';

    for (const std::string& bytes : {std::string("this is not a database, just some text\n"), pageDamaged}) {
        SCOPED_TRACE(bytes.size());
        std::filesystem::remove(file);
        WriteFile(file, bytes);
        LogCapture log;
        PreferenceStore store;
        EXPECT_TRUE(store.Open(file));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is unreadable"));
        ASSERT_TRUE(store.KeptAsidePath().has_value());
        EXPECT_NE(store.KeptAsidePath()->filename().string().find("prefs.db.corrupt-"), std::string::npos);
        // The damaged file is set aside byte for byte, so whatever it still holds is not lost.
        EXPECT_EQ(ReadFile(*store.KeptAsidePath()), bytes);
        EXPECT_TRUE(store.Keys().empty());

        store.SetInt("fresh", 1);
        store.Close();
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("fresh"), 1);
        // The path describes the latest open only: the new file is sound, so it is empty again.
        EXPECT_FALSE(store.KeptAsidePath().has_value());
    }
    // Both damaged files are kept side by side, even when they were found in the same second.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().find("prefs.db.corrupt-") != std::string::npos) ++kept;
    EXPECT_EQ(kept, 2);
}

// A path that cannot be opened is not treated as damage: nothing is moved aside, and the store
// goes on without a file.
TEST_F(PreferenceStoreTest, FileThatCannotBeOpenedIsLeftAloneAndValuesLiveInMemory) {
    std::filesystem::create_directories(file);  // a folder where the file should be
    LogCapture log;
    PreferenceStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be opened"));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_FALSE(store.KeptAsidePath().has_value());

    store.SetInt("session", 4);
    EXPECT_EQ(store.GetInt("session"), 4);
    // With no file to write to, nothing counts as pending, though the value was never stored. Only
    // the failed Save tells the caller so.
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_FALSE(store.Save());
}

TEST_F(PreferenceStoreTest, TheFolderAndEveryFileOfTheStoreAreTheOwnersAlone) {
    namespace fs = std::filesystem;
    // Read and write for the owner and nothing for others, 0600 in octal.
    const auto ownerFile = fs::perms::owner_read | fs::perms::owner_write;
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Flush());
        // The mask keeps the set-id and sticky bits too, so the folder must be exactly 0700.
        EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
        // Checked while the store is open and after a flush, because SQLite normally removes the
        // -wal and -shm files when the last connection closes.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::path part = file.string() + suffix;
            ASSERT_TRUE(fs::exists(part)) << part;
            EXPECT_EQ(fs::status(part).permissions() & fs::perms::all, ownerFile) << part;
        }
    }
    // A store made anew after a damaged one was kept aside is the owner's too.
    WriteFile(file, "not a database\n");
    // Side files left from the earlier store must not be paired with the new content. Removing a
    // file that is already gone does nothing.
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    ASSERT_TRUE(store.KeptAsidePath().has_value());
    // This is the newly created file, not the one set aside, so its permissions were not carried
    // over from the old one.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, ownerFile);
}
