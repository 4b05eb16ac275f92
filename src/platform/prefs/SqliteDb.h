#pragma once
// Internal to the preference store: small RAII wrappers over one SQLite connection and its
// prepared statements. Nothing outside src/platform/prefs includes this header.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine::PrefsDetail {

struct SqliteStatus {
  int code = SQLITE_OK;  // extended result code
  std::string message;

  bool Ok() const { return code == SQLITE_OK; }
  int Primary() const { return code & 0xff; }
  // The file's content is unreadable as a database (as opposed to being locked or unreachable).
  bool IsDamage() const { return Primary() == SQLITE_CORRUPT || Primary() == SQLITE_NOTADB || Primary() == SQLITE_FORMAT; }
  std::string Describe() const;
};

class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* Get() const { return stmt_; }

  void BindText(int index, std::string_view text);
  void BindInt(int index, std::int64_t value);
  void BindDouble(int index, double value);
  void BindNull(int index);
  // Runs one step: SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Resets the statement for its next use and clears its bindings.
  void Reset();

  std::string_view ColumnText(int column) const;
  std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
  int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

 private:
  friend class Database;
  explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  sqlite3_stmt* stmt_ = nullptr;
};

class Database {
 public:
  // Opens `path` with the given sqlite3_open_v2 flags through `vfs` (empty: SQLite's default).
  static std::unique_ptr<Database> Open(const std::filesystem::path& path, int flags, const std::string& vfs,
                                        SqliteStatus& status);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  sqlite3* Handle() const { return db_; }
  SqliteStatus LastError() const;
  SqliteStatus Exec(const char* sql);
  // Prepares a statement kept for the connection's lifetime (or a one-off when `persistent` is false).
  Statement Prepare(std::string_view sql, SqliteStatus& status, bool persistent = true);
  // Runs a statement that returns one text row ("PRAGMA journal_mode=WAL" → "wal").
  std::string QueryText(const char* sql, SqliteStatus& status);
  std::int64_t QueryInt(const char* sql, SqliteStatus& status);
  // PRAGMA quick_check: "ok", or the first problem it reports; a failure to run it comes back in `status`.
  std::string QuickCheck(SqliteStatus& status);
  bool InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

}  // namespace Engine::PrefsDetail
