/*
 * Wraps SQLite connections and prepared statements, and turns failures to open, prepare, bind,
 * step or execute into SqliteError. A statement from Prepare is bound, stepped and read, then
 * reset before it takes new parameters. Connections close through sqlite3_close_v2, so one closed
 * while statements are alive lingers inside SQLite until the last of them is finalized.
 */
#include "engine/prefs/SqliteDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <utility>

namespace varno::engine {
namespace {

[[noreturn]] void Throw(sqlite3* db, int code, std::string_view what) {
    const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw SqliteError(code, fmt::format("{}: {} (code {})", what, detail, code));
}

}  // namespace

// The low byte of an extended code is its primary code: 2067 (a unique constraint) becomes 19,
// SQLITE_CONSTRAINT. The message keeps the code as it came.
SqliteError::SqliteError(int code, const std::string& message) : std::runtime_error(message), m_code(code & 0xff) {}

bool SqliteError::IsDamagedFile() const {
    // SQLITE_ERROR covers a file whose tables are not ours (a foreign or half-written
    // schema); the other codes are SQLite's own verdict on the file's bytes.
    return m_code == SQLITE_NOTADB || m_code == SQLITE_CORRUPT || m_code == SQLITE_FORMAT ||
           m_code == SQLITE_ERROR || m_code == SQLITE_SCHEMA || m_code == SQLITE_MISMATCH;
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : m_db(db) {
    // The length is passed because a string_view need not end in NUL. With no tail pointer, text
    // after the first statement is ignored.
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr);
    if (rc != SQLITE_OK) Throw(db, rc, fmt::format("Preparing '{}'", sql));
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_statement(std::exchange(other.m_statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_statement);
        m_db = std::exchange(other.m_db, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_statement); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not live until Step.
    int rc = sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) Throw(m_db, rc, "Binding a text");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    int rc = sqlite3_bind_int64(m_statement, index, value);
    if (rc != SQLITE_OK) Throw(m_db, rc, "Binding an integer");
    return *this;
}

bool SqliteStatement::Step() {
    int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Ends the failed run so the statement does not stay active. Its bindings are kept.
    sqlite3_reset(m_statement);
    Throw(m_db, rc, "Running a statement");
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset() {
    sqlite3_reset(m_statement);
    // sqlite3_reset leaves bindings in place; once cleared, a parameter not bound again reads as
    // NULL instead of its last value.
    sqlite3_clear_bindings(m_statement);
}

SqliteStatement::ColumnKind SqliteStatement::Kind(int column) const {
    // Ask before calling Text: a conversion there leaves the column's reported type undefined.
    switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER: return ColumnKind::Integer;
        case SQLITE_FLOAT: return ColumnKind::Real;
        case SQLITE_TEXT: return ColumnKind::Text;
        case SQLITE_BLOB: return ColumnKind::Blob;
        default: return ColumnKind::Null;
    }
}

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(m_statement, column); }

std::string SqliteStatement::Text(int column) const {
    // The text call comes first because it may convert the value, and the byte count must be that
    // of the converted form: integer 42 gives "42" and 2. NULL gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    int size = sqlite3_column_bytes(m_statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

SqliteDatabase::~SqliteDatabase() { Close(); }

void SqliteDatabase::Open(const std::filesystem::path& path, Access access) {
    Close();
    sqlite3* db = nullptr;
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.string().c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even on failure. Its message lives in that handle, so
        // it is copied before the close.
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw SqliteError(rc, fmt::format("Opening '{}': {} (code {})", path.string(), message, rc));
    }
    sqlite3_extended_result_codes(db, 0);
    // Set only on success, so IsOpen stays false after a failed open.
    m_db = db;
}

void SqliteDatabase::Close() {
    if (m_db) sqlite3_close_v2(std::exchange(m_db, nullptr));
}

void SqliteDatabase::Execute(std::string_view sql) {
    // sqlite3_exec needs NUL-terminated text, which a view does not promise.
    std::string text(sql);
    char* error = nullptr;
    int rc = sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        // The message was allocated by SQLite and must go back through sqlite3_free, after the
        // copy above.
        sqlite3_free(error);
        throw SqliteError(rc, fmt::format("Running '{}': {} (code {})", sql, message, rc));
    }
}

std::string SqliteDatabase::QueryText(std::string_view sql) {
    SqliteStatement statement(m_db, sql);
    return statement.Step() ? statement.Text(0) : std::string();
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) { return SqliteStatement(m_db, sql); }

void SqliteDatabase::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(m_db, milliseconds); }

}  // namespace varno::engine
