/*
 * Gives tests private files and reads them back without using the preferences code itself.
 * ScratchDir hands out paths below a folder that exists as long as the object does, and
 * RawConnection queries a database at such a path. The queries expect a `preferences` table with
 * `key` and `value` columns, so the store must have set up the file first.
 */
#pragma once
// A scratch folder per test and a second, raw SQLite connection to look at the store's file
// the way another process would.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace prefs_test {

class ScratchDir {
public:
    ScratchDir() {
        static int counter = 0;
        // The process id separates test runs going on at once, the counter separates objects
        // within one run: the second folder of process 4711 ends in "4711-2".
        m_path = std::filesystem::temp_directory_path() /
                 ("varno-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Process ids are reused, so a folder left by an earlier run may carry the same name and
        // old files.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() {
        // The error_code overload reports a failed removal instead of throwing, which would end
        // the program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

class RawConnection {
public:
    explicit RawConnection(const std::filesystem::path& file) {
        // Without SQLITE_OPEN_CREATE a missing file fails the expectation here instead of becoming
        // an empty database.
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    ~RawConnection() { sqlite3_close_v2(m_db); }

    // The stored text form of `key`'s value (integers as digits), or nullopt when absent.
    std::optional<std::string> Value(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT CAST(value AS TEXT) FROM preferences WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<std::string> result;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // The byte count is asked for after the text conversion, so it measures that text. The
            // copy must be made before finalize, which frees SQLite's buffer.
            result = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
        sqlite3_finalize(statement);
        return result;
    }
    long long Count() { return Number("SELECT COUNT(*) FROM preferences"); }
    // Changes when another connection commits.
    long long DataVersion() { return Number("PRAGMA data_version"); }
    bool Exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    long long Number(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        // -1 means that no row came back; a row count cannot be negative, so the two stay
        // distinct.
        long long result = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return result;
    }
    sqlite3* m_db = nullptr;
};

}  // namespace prefs_test
