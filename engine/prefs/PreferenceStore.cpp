#include "engine/prefs/PreferenceStore.h"

#include "engine/debug/Log.h"
#include "engine/prefs/PrivateFiles.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace varno::engine {
namespace {

namespace fs = std::filesystem;

// No declared type on `value`: the column then has no affinity, so SQLite keeps each value
// in the storage class it was written with (INTEGER or TEXT) and never converts a text that
// looks like a number. That storage class is the value's kind.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::Open(const fs::path& path, std::chrono::milliseconds busyTimeout) {
    Close();
    m_path = path;
    m_keptAside.reset();

    std::error_code ec;
    if (path.has_parent_path()) CreatePrivateDirectories(path.parent_path(), ec);

    try {
        OpenFile(busyTimeout);
        return true;
    } catch (const SqliteError& e) {
        CloseFile();
        if (!e.IsDamagedFile()) {
            Log::Error("Preference store '{}' cannot be opened: {}. Values are kept in memory only for this run",
                       path.string(), e.what());
            return false;
        }
        fs::path aside;
        try {
            aside = KeepAside();
        } catch (const fs::filesystem_error& moveError) {
            Log::Error("Preference store '{}' is unreadable ({}) and could not be kept aside ({}). "
                       "Values are kept in memory only for this run",
                       path.string(), e.what(), moveError.what());
            return false;
        }
        m_keptAside = aside;
        Log::Error("Preference store '{}' is unreadable ({}); kept it as '{}' and started empty", path.string(),
                   e.what(), aside.string());
    }

    try {
        OpenFile(busyTimeout);
        return true;
    } catch (const SqliteError& e) {
        CloseFile();
        Log::Error("Preference store '{}' cannot be created: {}. Values are kept in memory only for this run",
                   path.string(), e.what());
        return false;
    }
}

void PreferenceStore::OpenFile(std::chrono::milliseconds busyTimeout) {
    // The store and its journal files (which take the store's mode) are the owner's alone.
    std::error_code ec;
    CreatePrivateFile(m_path, ec);
    const bool empty = !ec && fs::file_size(m_path, ec) == 0 && !ec;
    m_db.Open(m_path);
    m_db.SetBusyTimeout(static_cast<int>(busyTimeout.count()));
    // An empty store (made just now) holds nothing yet: turning it to WAL need not wait for
    // the disk (four flushes, most of a fresh start's time). Power lost right then leaves at
    // worst a torn empty file, which the next start's check keeps aside. A store with
    // records is converted, if it must be, with every flush.
    if (empty) m_db.Execute("PRAGMA synchronous=OFF");
    // WAL is remembered by the file; synchronous is not, so both are set on every open.
    std::string mode = m_db.QueryText("PRAGMA journal_mode=WAL");
    if (mode != "wal")
        Log::Warning("Preference store '{}' runs in journal mode '{}': WAL is not available here", m_path.string(),
                     mode);
    m_db.Execute("PRAGMA synchronous=NORMAL");
    CheckIntegrity();
    m_db.Execute(kSchema);
    m_upsert = m_db.Prepare(
        "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    m_delete = m_db.Prepare("DELETE FROM preferences WHERE key = ?1");
    m_deleteAll = m_db.Prepare("DELETE FROM preferences");
    LoadAll();
}

void PreferenceStore::CheckIntegrity() {
    // The store is small, so reading all of it once per start is cheap, and a damaged page
    // is found now rather than by a later write.
    std::string check = m_db.QueryText("PRAGMA quick_check");
    if (check != "ok") {
        for (char& c : check)
            if (c == '\n') c = ' ';
        throw SqliteError(SQLITE_CORRUPT, fmt::format("integrity check: {}", check));
    }
}

bool PreferenceStore::OpenReadOnly(const fs::path& path, std::string& error) {
    Close();
    m_path = path;
    m_keptAside.reset();
    if (!fs::is_regular_file(path)) {
        error = "no such file";
        return false;
    }
    try {
        try {
            ReadStore(path, SqliteDatabase::Access::ReadOnly);
        } catch (const SqliteError& e) {
            if (e.Code() != SQLITE_READONLY) throw;
            // A game stopped in the middle of a write leaves a journal that only a writer may
            // roll back. A read must not change the store, so the rollback runs on a copy.
            CloseFile();
            ReadPrivateCopy();
        }
    } catch (const SqliteError& e) {
        CloseFile();
        error = e.what();
        return false;
    } catch (const fs::filesystem_error& e) {
        CloseFile();
        error = e.what();
        return false;
    }
    m_readOnly = true;
    return true;
}

void PreferenceStore::ReadStore(const fs::path& file, SqliteDatabase::Access access) {
    m_db.Open(file, access);
    m_db.SetBusyTimeout(static_cast<int>(kDefaultBusyTimeout.count()));
    CheckIntegrity();
    // A game stopped between creating the file and its first write leaves a store with
    // no table yet: it holds nothing, as the game's own next open would find.
    if (m_db.QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'preferences'") == "1")
        LoadAll();
}

void PreferenceStore::ReadPrivateCopy() {
    std::string folder = (fs::temp_directory_path() / "varno-prefs-read-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        throw fs::filesystem_error("Making a folder for a private copy", folder,
                                   std::error_code(errno, std::generic_category()));
    m_privateCopy = folder;
    const fs::path copy = *m_privateCopy / m_path.filename();
    for (std::string_view companion : {"", "-journal", "-wal"}) {
        const fs::path from = WithSuffix(m_path, companion);
        if (fs::exists(from)) fs::copy_file(from, WithSuffix(copy, companion));
    }
    ReadStore(copy, SqliteDatabase::Access::ReadWrite);
}

void PreferenceStore::LoadAll() {
    std::map<std::string, Value, std::less<>> values;
    auto select = m_db.Prepare("SELECT key, value FROM preferences");
    while (select.Step()) {
        std::string key = select.Text(0);
        switch (select.Kind(1)) {
            case SqliteStatement::ColumnKind::Integer: {
                std::int64_t number = select.Int(1);
                if (number < INT_MIN || number > INT_MAX) {
                    Log::Warning("Preference '{}' holds {}, beyond the integer range; it is ignored", key, number);
                    continue;
                }
                values.emplace(std::move(key), static_cast<int>(number));
                break;
            }
            case SqliteStatement::ColumnKind::Text:
                values.emplace(std::move(key), select.Text(1));
                break;
            default:
                // Written by something else; left in the file untouched.
                Log::Warning("Preference '{}' holds neither an integer nor a text; it is ignored", key);
                break;
        }
    }
    m_values = std::move(values);
}

void PreferenceStore::CloseFile() {
    m_upsert = {};
    m_delete = {};
    m_deleteAll = {};
    m_db.Close();
    if (m_privateCopy) {
        std::error_code ec;
        fs::remove_all(*m_privateCopy, ec);
        m_privateCopy.reset();
    }
}

fs::path PreferenceStore::KeepAside() {
    fs::path base = WithSuffix(m_path, ".corrupt-" + UtcStamp());
    fs::path aside = base;
    for (int n = 2; fs::exists(aside) || fs::exists(WithSuffix(aside, "-wal")); ++n)
        aside = WithSuffix(base, fmt::format("-{}", n));
    fs::rename(m_path, aside);
    // The WAL and rollback journal belong to the damaged file: left in place they would be
    // replayed into the new one.
    for (std::string_view companion : {"-wal", "-journal"}) {
        fs::path from = WithSuffix(m_path, companion);
        if (fs::exists(from)) fs::rename(from, WithSuffix(aside, companion));
    }
    std::error_code ec;
    fs::remove(WithSuffix(m_path, "-shm"), ec);  // only a shared-memory index, rebuilt on open
    return aside;
}

void PreferenceStore::Close() {
    if (IsOpen()) {
        if (!Flush())
            Log::Error("Preference store '{}' closed with unsaved changes", m_path.string());
        CloseFile();
    }
    m_values.clear();
    m_changed.clear();
    m_clearAll = false;
    m_failedFlushes = 0;
    m_readOnly = false;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        if (const int* old = std::get_if<int>(&it->second); old && *old == value) return;
        it->second = value;
    } else {
        m_values.emplace(std::string(key), value);
    }
    MarkChanged(key);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value) return;
        it->second = std::string(value);
    } else {
        m_values.emplace(std::string(key), std::string(value));
    }
    MarkChanged(key);
}

bool PreferenceStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::optional<PreferenceKind> PreferenceStore::KindOf(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return std::holds_alternative<int>(it->second) ? PreferenceKind::Int : PreferenceKind::String;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    MarkChanged(key);
}

void PreferenceStore::DeleteAll() {
    m_values.clear();
    m_changed.clear();
    if (IsOpen() && !m_readOnly) m_clearAll = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& [key, value] : m_values) keys.push_back(key);
    return keys;
}

void PreferenceStore::MarkChanged(std::string_view key) {
    if (IsOpen() && !m_readOnly && m_changed.find(key) == m_changed.end()) m_changed.emplace(key);
}

bool PreferenceStore::Flush() {
    if (!IsOpen()) return false;
    if (!HasUnsavedChanges()) return true;
    try {
        WriteChanges();
    } catch (const SqliteError& e) {
        if (m_failedFlushes++ == 0)
            Log::Error("Preference store '{}' could not save: {}. Changes stay pending", m_path.string(), e.what());
        return false;
    }
    if (m_failedFlushes > 0)
        Log::Info("Preference store '{}' saved again after {} failed attempts", m_path.string(), m_failedFlushes);
    m_failedFlushes = 0;
    m_changed.clear();
    m_clearAll = false;
    return true;
}

void PreferenceStore::WriteChanges() {
    // IMMEDIATE takes the write lock first, so a busy file fails here, before any change.
    m_db.Execute("BEGIN IMMEDIATE");
    try {
        if (m_clearAll) m_deleteAll.Run();
        for (const std::string& key : m_changed) {
            auto it = m_values.find(key);
            if (it == m_values.end()) {
                m_delete.Bind(1, key).Run();
            } else if (const int* number = std::get_if<int>(&it->second)) {
                m_upsert.Bind(1, key).Bind(2, std::int64_t{*number}).Run();
            } else {
                m_upsert.Bind(1, key).Bind(2, std::get<std::string>(it->second)).Run();
            }
        }
        m_db.Execute("COMMIT");
    } catch (const SqliteError&) {
        try {
            m_db.Execute("ROLLBACK");
        } catch (const SqliteError&) {
            // SQLite may already have rolled back on its own; nothing is left to undo.
        }
        throw;
    }
}

}  // namespace varno::engine
