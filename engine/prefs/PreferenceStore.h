#pragma once
// The persistent key-value store of the player's settings and records: an integer or a text
// per key, in a SQLite file in the data folder. Usable on its own (a command-line tool) or
// through the engine's Preferences facility.
//
// Reads come from an in-memory copy loaded at Open, so game code may read every frame for
// free. Writes change the copy and mark the key; Flush writes all changed keys in ONE
// transaction, so a crash leaves either the previous or the new state of a flush, never
// half of it. The file is in WAL mode with synchronous=NORMAL: a committed flush survives a
// crash of the process; a power cut may lose the last flushes but never corrupts the file.
//
// One value per key with its kind: SetInt over a text (or SetString over an integer)
// replaces it, and reading a key as the other kind gives the default, as if it were absent.
//
// A file that SQLite finds damaged is never overwritten: it is renamed to
// "<name>.corrupt-<UTC time>" (with its WAL), an error is logged and the store starts empty
// in a new file. A file that cannot be opened for other reasons (permissions, a folder in
// the way, disk errors) is left alone: the store then keeps values in memory only for this
// run, and Open returns false.
//
// Keys and values are outside input: they are always bound as parameters, never put into
// SQL text, and stored byte for byte. Main thread only.
#include "engine/prefs/SqliteDatabase.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace varno::engine {

enum class PreferenceKind { Int, String };

class PreferenceStore {
public:
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{1000};

    PreferenceStore();
    // Closes the store, flushing what changed.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens the file at `path` (creating it and its folder) and loads every value; closes
    // the previous file first. Returns whether the store is now backed by a file: true also
    // when a damaged file was kept aside and a new one started. `busyTimeout` is how long a
    // flush waits for another connection that holds the file.
    bool Open(const std::filesystem::path& path, std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    // Opens the file at `path` only to read it: nothing is created, renamed or written, and
    // what is set stays in memory (Flush writes nothing). Returns false, with the reason in
    // `error`, when the file is missing, damaged or unreadable; the store is then empty. A file
    // whose writer was stopped mid-write is read from a private copy, where its journal is
    // rolled back, so the reader sees what the next writer will and the file stays as it is.
    bool OpenReadOnly(const std::filesystem::path& path, std::string& error);
    bool IsReadOnly() const { return m_readOnly; }
    // Flushes and closes; the store is then empty and in memory only.
    void Close();
    bool IsOpen() const { return m_db.IsOpen(); }
    const std::filesystem::path& Path() const { return m_path; }
    // Where the last Open kept a damaged file, if it found one.
    const std::optional<std::filesystem::path>& KeptAsidePath() const { return m_keptAside; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    std::optional<PreferenceKind> KindOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key, in byte order.
    std::vector<std::string> Keys() const;

    // Whether something changed since the last successful flush (always false while the
    // store is not backed by a file).
    bool HasUnsavedChanges() const { return m_clearAll || !m_changed.empty(); }
    // Writes the changed keys in one transaction. Returns false when nothing could be
    // written (the store is not open, or the file is held or failing); the changes then stay
    // pending and the next flush tries again. The first failure of a run of failures is
    // logged as an error, the recovery as information.
    bool Flush();
    // The name game code knows: flushes now.
    bool Save() { return Flush(); }

private:
    using Value = std::variant<int, std::string>;

    void OpenFile(std::chrono::milliseconds busyTimeout);
    void CheckIntegrity();
    void ReadStore(const std::filesystem::path& file, SqliteDatabase::Access access);
    void ReadPrivateCopy();
    void LoadAll();
    void CloseFile();
    void MarkChanged(std::string_view key);
    void WriteChanges();
    std::filesystem::path KeepAside();

    std::filesystem::path m_path;
    std::optional<std::filesystem::path> m_keptAside;
    std::optional<std::filesystem::path> m_privateCopy;  // a read-only open reading a copy
    SqliteDatabase m_db;
    SqliteStatement m_upsert;
    SqliteStatement m_delete;
    SqliteStatement m_deleteAll;
    std::map<std::string, Value, std::less<>> m_values;
    std::set<std::string, std::less<>> m_changed;  // set or deleted since the last flush
    bool m_clearAll = false;                       // DeleteAll since the last flush
    bool m_readOnly = false;
    int m_failedFlushes = 0;
};

}  // namespace varno::engine
