#pragma once
// A thin RAII layer over the SQLite C API for the preference store: a connection, prepared
// statements with bound parameters (values never go into SQL text) and an error that
// carries SQLite's result code, so callers can tell a damaged file from a busy one.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace varno::engine {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message);
    // The primary result code (SQLITE_BUSY, SQLITE_CORRUPT, ...).
    int Code() const { return m_code; }
    // The file holds something that is not a usable database: kept aside, not retried.
    bool IsDamagedFile() const;

private:
    int m_code;
};

class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, std::string_view sql);
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Parameters count from 1, as in SQL.
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t value);
    // Steps once: true while a row is available, false when done. Throws on failure.
    bool Step();
    // Runs to completion and makes the statement ready for new parameters.
    void Run();
    void Reset();

    enum class ColumnKind { Integer, Real, Text, Blob, Null };
    ColumnKind Kind(int column) const;
    std::int64_t Int(int column) const;
    // Text of a column with its exact length, so embedded NUL characters survive.
    std::string Text(int column) const;

    bool IsValid() const { return m_statement != nullptr; }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    SqliteDatabase(SqliteDatabase&&) = delete;
    SqliteDatabase& operator=(SqliteDatabase&&) = delete;
    ~SqliteDatabase();

    enum class Access { ReadWrite, ReadOnly };
    // Opens the file (ReadWrite creates it when missing). Throws SqliteError; the connection
    // is closed again then.
    void Open(const std::filesystem::path& path, Access access = Access::ReadWrite);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // Runs SQL text without parameters (schema, pragmas, transaction control).
    void Execute(std::string_view sql);
    // The first column of the first row as text ("" when there is none).
    std::string QueryText(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql);
    void SetBusyTimeout(int milliseconds);

    sqlite3* Handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

}  // namespace varno::engine
