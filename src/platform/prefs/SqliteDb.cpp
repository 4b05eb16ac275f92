/*
 * Wraps an SQLite connection and its statements: Open yields a Database, Prepare yields a
 * Statement, and a reused statement goes through bind, Step, column reads and Reset. Open, Prepare
 * and the query helpers report through their `status` argument, which they also set to OK on
 * success. Connections are opened with SQLITE_OPEN_NOMUTEX, so two threads must not use one at the
 * same time.
 */
#include "platform/prefs/SqliteDb.h"

#include "platform/core/Format.h"

namespace Engine::PrefsDetail {

std::string SqliteStatus::Describe() const {
  return Format("{0} (SQLite code {1})", message.empty() ? std::string(sqlite3_errstr(code)) : message, code);
}

Statement& Statement::operator=(Statement&& other) noexcept {
  // Without this test a self-move would finalize the statement and leave it empty.
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = other.stmt_;
    other.stmt_ = nullptr;
  }
  return *this;
}

void Statement::BindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
  sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}
void Statement::BindInt(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
void Statement::BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
void Statement::BindNull(int index) { sqlite3_bind_null(stmt_, index); }
int Statement::Step() { return sqlite3_step(stmt_); }

void Statement::Reset() {
  sqlite3_reset(stmt_);
  // sqlite3_reset alone keeps the old bindings.
  sqlite3_clear_bindings(stmt_);
}

std::string_view Statement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // Ask for the size after the text, since fetching the text may convert the value and change its
  // length. The view is valid only until the next Step, Reset or finalize.
  const int size = sqlite3_column_bytes(stmt_, column);
  return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& path, int flags, const std::string& vfs,
                                         SqliteStatus& status) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, vfs.empty() ? nullptr : vfs.c_str());
  if (rc != SQLITE_OK) {
    // A failed open usually still returns a handle that holds the message, so copy it before
    // closing.
    status = {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  status = {};
  return std::unique_ptr<Database>(new Database(db));
}

// With close_v2, a Statement that outlives this object keeps the connection open until it is
// finalized.
Database::~Database() { sqlite3_close_v2(db_); }

SqliteStatus Database::LastError() const { return {sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)}; }

SqliteStatus Database::Exec(const char* sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  SqliteStatus status;
  if (rc != SQLITE_OK) status = {sqlite3_extended_errcode(db_), error ? error : sqlite3_errstr(rc)};
  sqlite3_free(error);
  return status;
}

Statement Database::Prepare(std::string_view sql, SqliteStatus& status, bool persistent) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                    persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
  status = rc == SQLITE_OK ? SqliteStatus{} : LastError();
  return Statement(stmt);
}

std::string Database::QueryText(const char* sql, SqliteStatus& status) {
  Statement stmt = Prepare(sql, status, false);
  if (!status.Ok()) return {};
  const int rc = stmt.Step();
  if (rc == SQLITE_ROW) return std::string(stmt.ColumnText(0));
  // No row at all is not an error: the result is empty and `status` stays OK.
  if (rc != SQLITE_DONE) status = LastError();
  return {};
}

std::int64_t Database::QueryInt(const char* sql, SqliteStatus& status) {
  Statement stmt = Prepare(sql, status, false);
  if (!status.Ok()) return 0;
  const int rc = stmt.Step();
  if (rc == SQLITE_ROW) return stmt.ColumnInt(0);
  if (rc != SQLITE_DONE) status = LastError();
  return 0;
}

std::string Database::QuickCheck(SqliteStatus& status) {
  // One problem is enough to reject the file; the full list would only slow down a bad start.
  return QueryText("PRAGMA quick_check(1)", status);
}

}  // namespace Engine::PrefsDetail
