#include "platform/prefs/SqlitePreferenceStore.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/FileSizeSignal.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/prefs/SqliteDb.h"
#include "platform/prefs/StoreFiles.h"

namespace Engine {
namespace fs = std::filesystem;
using PrefsDetail::Database;
using PrefsDetail::SqliteStatus;
using PrefsDetail::Statement;

namespace {

// "KRVX": marks the file as ours, so that another SQLite database put in its place is not mistaken
// for a store with no keys.
constexpr std::int64_t kApplicationId = 0x4B525658;
constexpr std::int64_t kFormatVersion = 1;

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with (no affinity: 2.0f stays REAL, -0.0 keeps its sign). The check keeps kind and storage
// class in step even for edits made with other tools. A float NaN is stored as NULL, because SQLite
// turns a bound NaN into NULL anyway.
constexpr const char* kCreateSql = R"(
BEGIN;
CREATE TABLE prefs(
  key TEXT PRIMARY KEY NOT NULL,
  kind INTEGER NOT NULL,
  value,
  CHECK ((kind = 1 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)
      OR (kind = 2 AND typeof(value) IN ('real', 'null'))
      OR (kind = 3 AND typeof(value) = 'text'))
) WITHOUT ROWID;
PRAGMA application_id = 1263687256;
PRAGMA user_version = 1;
COMMIT;
)";

constexpr std::string_view kSqliteMagic("SQLite format 3\0", 16);

// Temporary files of an interrupted create, restore or snapshot; never read, removed at open.
constexpr const char* kNewName = "prefs.db.new";
constexpr const char* kRestoreName = "prefs.db.restore";
constexpr const char* kSnapshotTempName = "prefs-snapshot.db.new";

constexpr const char* kMessageRestored =
    "Your saved data could not be read. The data of your last session has been restored.";
constexpr const char* kMessageRestoredMissing =
    "Your saved data was missing. The data of your last session has been restored.";
constexpr const char* kMessageFresh = "Your saved data could not be read and has been reset.";
constexpr const char* kMessageUnavailable =
    "Your progress cannot be saved on this device right now. It is kept until you quit.";

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

std::optional<PrefValue> DecodeValue(std::int64_t kind, const Statement& row, int column) {
  const int type = row.ColumnType(column);
  switch (kind) {
    case static_cast<int>(PrefKind::Int): {
      const std::int64_t v = row.ColumnInt(column);
      if (type != SQLITE_INTEGER || v < std::numeric_limits<std::int32_t>::min() ||
          v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      return PrefValue::Int(static_cast<std::int32_t>(v));
    }
    case static_cast<int>(PrefKind::Float): {
      if (type == SQLITE_NULL) return PrefValue::Float(std::numeric_limits<float>::quiet_NaN());
      const double v = row.ColumnDouble(column);
      // The game only writes floats; a larger finite double (another tool's edit) has no float value.
      if (type != SQLITE_FLOAT || (std::isfinite(v) && std::abs(v) > std::numeric_limits<float>::max())) {
        return std::nullopt;
      }
      return PrefValue::Float(static_cast<float>(v));
    }
    case static_cast<int>(PrefKind::String):
      if (type != SQLITE_TEXT) return std::nullopt;
      return PrefValue::String(std::string(row.ColumnText(column)));
  }
  return std::nullopt;
}

// A URI that opens `path` as a file nobody changes while it is read: no locks, no -wal or -shm, so it
// reads in a folder where nothing can be created. Right for the snapshot, which is only ever
// replaced whole by a rename and never has a write-ahead log of its own.
std::string ImmutableUri(const fs::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  for (const char c : (ec ? path : absolute).string()) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    }
  }
  return uri + "?immutable=1";
}

SqlitePrefsOptions WithFileSystem(SqlitePrefsOptions options) {
  if (!options.files) options.files = PrefsFileSystem::Posix();
  return options;
}

void BindValue(Statement& stmt, int index, const PrefValue& value) {
  switch (value.kind) {
    case PrefKind::Int: stmt.BindInt(index, value.intValue); break;
    case PrefKind::Float:
      // A float widened to double is exact, and narrowing it back gives the same bits.
      if (value.floatValue != value.floatValue) {
        stmt.BindNull(index);
      } else {
        stmt.BindDouble(index, static_cast<double>(value.floatValue));
      }
      break;
    case PrefKind::String: stmt.BindText(index, value.stringValue); break;
  }
}

}  // namespace

const char* PrefsOpenStatusName(PrefsOpenStatus status) {
  switch (status) {
    case PrefsOpenStatus::Ok: return "Ok";
    case PrefsOpenStatus::RestoredFromSnapshot: return "RestoredFromSnapshot";
    case PrefsOpenStatus::StartedFresh: return "StartedFresh";
    case PrefsOpenStatus::Unavailable: return "Unavailable";
  }
  return "?";
}

struct SqlitePreferenceStore::Statements {
  Statement begin, commit, rollback, upsert, remove, clear;

  bool Prepare(Database& db, SqliteStatus& status) {
    const std::pair<Statement*, const char*> all[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&upsert, "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&clear, "DELETE FROM prefs"},
    };
    for (const auto& [stmt, sql] : all) {
      *stmt = db.Prepare(sql, status);
      if (!status.Ok()) return false;
    }
    return true;
  }
};

enum class ProbeResult { Missing, Healthy, Damaged, Unusable };

struct SqlitePreferenceStore::Probe {
  ProbeResult result = ProbeResult::Missing;
  std::string reason;
  std::unique_ptr<Database> db;
  std::unique_ptr<Statements> statements;
  std::vector<std::pair<std::string, PrefValue>> rows;

  static Probe Fail(ProbeResult result, std::string reason) {
    Probe probe;
    probe.result = result;
    probe.reason = std::move(reason);
    return probe;
  }
  static Probe FromStatus(const SqliteStatus& status, std::string_view what) {
    return Fail(status.IsDamage() ? ProbeResult::Damaged : ProbeResult::Unusable,
                Format("{0}: {1}", what, status.Describe()));
  }
};

SqlitePreferenceStore::SqlitePreferenceStore(fs::path dataDir, SqlitePrefsOptions options)
    : dataDir_(std::move(dataDir)),
      path_(dataDir_ / kFileName),
      options_(WithFileSystem(std::move(options))),
      files_(*options_.files) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  statements_.reset();
  db_.reset();  // the last close folds the WAL back into the database
}

fs::path SqlitePreferenceStore::SnapshotPath() const { return dataDir_ / kSnapshotName; }

// Reads and checks one store file without changing it. A Healthy probe holds the open connection,
// its statements and every row.
SqlitePreferenceStore::Probe SqlitePreferenceStore::ProbeFile(const fs::path& path, bool readOnly) const {
  std::string error;
  const std::optional<std::uintmax_t> size = PrefsDetail::FileSize(path, error);
  if (!size) return Probe::Fail(error.empty() ? ProbeResult::Missing : ProbeResult::Unusable, error);
  if (*size == 0) return Probe::Fail(ProbeResult::Damaged, "the file is empty");
  const std::optional<std::string> head = PrefsDetail::ReadPrefix(path, kSqliteMagic.size());
  if (!head) return Probe::Fail(ProbeResult::Unusable, "the file cannot be read");
  if (*head != kSqliteMagic) return Probe::Fail(ProbeResult::Damaged, "the file is not a database");

  SqliteStatus status;
  Probe probe;
  probe.db = readOnly ? Database::Open(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, options_.vfs, status)
                      : Database::Open(path, SQLITE_OPEN_READWRITE, options_.vfs, status);
  if (!probe.db) return Probe::FromStatus(status, "cannot open the database");
  sqlite3* handle = probe.db->Handle();
  sqlite3_busy_timeout(handle, options_.busyTimeoutMs);
  // Until the file has passed its checks, closing must not fold a WAL into it: a damaged store is
  // kept exactly as it was found.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  const std::string check = probe.db->QuickCheck(status);
  if (!status.Ok()) return Probe::FromStatus(status, "the integrity check could not run");
  if (check != "ok") return Probe::Fail(ProbeResult::Damaged, "integrity check: " + OneLine(check));
  const std::int64_t appId = probe.db->QueryInt("PRAGMA application_id", status);
  if (!status.Ok()) return Probe::FromStatus(status, "cannot read the header");
  if (appId != kApplicationId) return Probe::Fail(ProbeResult::Damaged, "the database is not a preference store");
  const std::int64_t version = probe.db->QueryInt("PRAGMA user_version", status);
  if (!status.Ok()) return Probe::FromStatus(status, "cannot read the header");
  if (version != kFormatVersion) {
    // Not damage: a newer build wrote it. Leave it alone rather than destroy its data.
    return Probe::Fail(ProbeResult::Unusable, Format("the store has format {0}, this build reads {1}", version,
                                                     kFormatVersion));
  }

  Statement select = probe.db->Prepare("SELECT key, kind, value FROM prefs", status, false);
  if (!status.Ok()) return Probe::FromStatus(status, "the store has no usable table");
  int rc;
  while ((rc = select.Step()) == SQLITE_ROW) {
    std::string key(select.ColumnText(0));
    std::optional<PrefValue> value = DecodeValue(select.ColumnInt(1), select, 2);
    if (!value) {
      Log::Warning(Format("[SqlitePreferenceStore::Open] ignoring the key \"{0}\": its value does not match kind {1}",
                          key, select.ColumnInt(1)));
      continue;
    }
    probe.rows.emplace_back(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) return Probe::FromStatus(probe.db->LastError(), "cannot read the values");

  probe.statements = std::make_unique<Statements>();
  if (!probe.statements->Prepare(*probe.db, status)) return Probe::FromStatus(status, "the store has no usable table");
  probe.result = ProbeResult::Healthy;
  return probe;
}

// Switches a checked connection to the durable write settings and takes its rows into memory.
void SqlitePreferenceStore::Adopt(Probe& probe) {
  SqliteStatus status;
  const std::string mode = probe.db->QueryText("PRAGMA journal_mode=WAL", status);
  if (!status.Ok() || mode != "wal") {
    // Still durable with a rollback journal and synchronous=FULL; only slower.
    Log::Warning(Format("[SqlitePreferenceStore::Open] WAL journal unavailable ({0}), using \"{1}\"",
                        status.Ok() ? "refused" : status.Describe(), mode));
  }
  probe.db->Exec("PRAGMA synchronous=FULL");
  if (options_.autoCheckpointPages > 0) {
    probe.db->Exec(Format("PRAGMA wal_autocheckpoint={0}", options_.autoCheckpointPages).c_str());
  }
  sqlite3_db_config(probe.db->Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  for (auto& [key, value] : probe.rows) Load(std::move(key), std::move(value));
  probe.rows.clear();
  db_ = std::move(probe.db);
  statements_ = std::move(probe.statements);
}

// Builds an empty store in a temporary file and renames it into place, so that a crash never
// leaves a half-made store under the real name.
bool SqlitePreferenceStore::CreateEmpty(std::string& error) {
  const fs::path temp = dataDir_ / kNewName;
  PrefsDetail::RemoveWithCompanions(files_, temp);
  {
    SqliteStatus status;
    std::unique_ptr<Database> db =
        Database::Open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options_.vfs, status);
    if (db) {
      sqlite3_busy_timeout(db->Handle(), options_.busyTimeoutMs);
      db->QueryText("PRAGMA journal_mode=WAL", status);
      if (status.Ok()) status = db->Exec("PRAGMA synchronous=FULL");
      if (status.Ok()) status = db->Exec(kCreateSql);
    }
    if (!status.Ok()) {
      error = "cannot create a new store: " + status.Describe();
      db.reset();
      PrefsDetail::RemoveWithCompanions(files_, temp);
      return false;
    }
  }
  if (!files_.SyncFile(temp) || !PrefsDetail::RenameDurably(files_, temp, path_, error)) {
    if (error.empty()) error = "cannot sync the new store";
    PrefsDetail::RemoveWithCompanions(files_, temp);
    return false;
  }
  return true;
}

// Copies the database of `source` page by page into the new file `to` (replaced if present),
// which is complete and synced when this returns true; on failure nothing of it is left.
bool SqlitePreferenceStore::CopyDatabase(Database& source, const fs::path& to, std::string& error) const {
  PrefsDetail::RemoveWithCompanions(files_, to);
  SqliteStatus status;
  std::unique_ptr<Database> out = Database::Open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options_.vfs, status);
  if (out) {
    // The copy is only renamed into place once complete, so it needs no journal of its own; with
    // synchronous=FULL the backup's commit syncs it.
    out->Exec("PRAGMA journal_mode=OFF");
    out->Exec("PRAGMA synchronous=FULL");
    sqlite3_backup* backup = sqlite3_backup_init(out->Handle(), "main", source.Handle(), "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_extended_errcode(out->Handle());
    const int finish = sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE) rc = finish;
    status = {rc, rc == SQLITE_OK ? std::string() : sqlite3_errmsg(out->Handle())};
  }
  out.reset();
  if (status.Ok()) return true;
  error = "cannot copy to " + to.string() + ": " + status.Describe();
  PrefsDetail::RemoveWithCompanions(files_, to);
  return false;
}

// Checks the snapshot like a store, copies it to a temporary file and renames that into place.
bool SqlitePreferenceStore::RestoreSnapshot(std::string& error) {
  const fs::path temp = dataDir_ / kRestoreName;
  {
    Probe snapshot = ProbeFile(SnapshotPath(), true);
    if (snapshot.result != ProbeResult::Healthy) {
      error = "the snapshot is not usable: " + snapshot.reason;
      return false;
    }
    if (!CopyDatabase(*snapshot.db, temp, error)) {
      error = "the snapshot cannot be restored: " + error;
      return false;
    }
  }
  if (!files_.SyncFile(temp) || !PrefsDetail::RenameDurably(files_, temp, path_, error)) {
    if (error.empty()) error = "cannot sync the restored store";
    PrefsDetail::RemoveWithCompanions(files_, temp);
    return false;
  }
  return true;
}

// The store is damaged (already moved aside) or missing: restore the snapshot, else start empty.
PrefsOpenReport SqlitePreferenceStore::Replace(PrefsOpenReport report, bool damaged) {
  std::string error;
  // A -wal or -shm without its database would be applied to the new file: move them away first.
  if (!damaged && (fs::exists(PrefsDetail::WalPath(path_)) || fs::exists(PrefsDetail::ShmPath(path_)))) {
    PrefsDetail::MoveAside(files_, path_, error);
    if (fs::exists(PrefsDetail::WalPath(path_))) {
      report.status = PrefsOpenStatus::Unavailable;
      report.detail = "a stray write-ahead log cannot be moved: " + error;
      return report;
    }
  }

  bool restored = false;
  if (fs::exists(SnapshotPath())) {
    restored = RestoreSnapshot(error);
    if (!restored) {
      Log::Warning("[SqlitePreferenceStore::Open] " + error);
      report.detail += (report.detail.empty() ? "" : "; ") + error;
    }
  }
  if (!restored && !CreateEmpty(error)) {
    report.status = PrefsOpenStatus::Unavailable;
    report.detail += (report.detail.empty() ? "" : "; ") + error;
    return report;
  }

  Probe probe = ProbeFile(path_);
  if (probe.result != ProbeResult::Healthy) {
    report.status = PrefsOpenStatus::Unavailable;
    report.detail += "; the new store cannot be opened: " + probe.reason;
    return report;
  }
  Adopt(probe);
  if (restored) {
    report.status = PrefsOpenStatus::RestoredFromSnapshot;
  } else {
    report.status = damaged ? PrefsOpenStatus::StartedFresh : PrefsOpenStatus::Ok;
    report.created = true;
  }
  return report;
}

PrefsOpenReport SqlitePreferenceStore::Open() {
  IgnoreFileSizeSignal();  // a store past the file-size limit fails its writes instead of ending the process
  PrefsOpenReport report;
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (ec) {
    report.status = PrefsOpenStatus::Unavailable;
    report.detail = Format("cannot create the data folder {0}: {1}", dataDir_.string(), ec.message());
    return report;
  }
  if (options_.recoverDamaged && options_.createIfMissing) {
    for (const char* name : {kNewName, kRestoreName, kSnapshotTempName}) {
      PrefsDetail::RemoveWithCompanions(files_, dataDir_ / name);
    }
  }

  Probe probe = ProbeFile(path_);
  switch (probe.result) {
    case ProbeResult::Healthy:
      if (sqlite3_db_readonly(probe.db->Handle(), "main") == 1) {
        // SQLite falls back to reading a file it may not write (another owner, a read-only mount)
        // without an error: every save would fail. Keep what it holds; only writing is off.
        report.status = PrefsOpenStatus::Unavailable;
        report.detail = "the store can only be read (a read-only file or mount)";
        LoadReadOnly(probe, path_, report);
        return report;
      }
      Adopt(probe);
      return report;
    case ProbeResult::Unusable:
      report.status = PrefsOpenStatus::Unavailable;
      report.detail = probe.reason;
      return report;
    case ProbeResult::Missing:
      if (!options_.createIfMissing) {
        report.status = PrefsOpenStatus::Unavailable;
        report.detail = "there is no store in " + dataDir_.string();
        return report;
      }
      return Replace(std::move(report), false);
    case ProbeResult::Damaged: break;
  }

  report.detail = "the store is damaged: " + probe.reason;
  if (!options_.recoverDamaged) {
    report.status = PrefsOpenStatus::Unavailable;
    return report;
  }
  probe = {};  // close the damaged file before moving it
  std::string error;
  std::optional<fs::path> moved = PrefsDetail::MoveAside(files_, path_, error);
  if (!moved) {
    report.status = PrefsOpenStatus::Unavailable;
    report.detail += "; " + error;
    return report;
  }
  report.movedAside = *moved;
  return Replace(std::move(report), true);
}

void SqlitePreferenceStore::LoadReadOnly(Probe& probe, const fs::path& from, PrefsOpenReport& report) {
  for (auto& [key, value] : probe.rows) Load(std::move(key), std::move(value));
  probe = {};
  report.readFrom = from;
}

// The store cannot be written this session. Its values are still worth having: the store file as a
// clean shutdown left it (read as an unchanging file, which works in a read-only folder; with a
// write-ahead log beside it that read would miss the newest saves), else the snapshot.
void SqlitePreferenceStore::ReadWhatCanBeRead(PrefsOpenReport& report) {
  if (!report.readFrom.empty() || !options_.recoverDamaged || !options_.createIfMissing) return;
  std::error_code ec;
  std::vector<fs::path> sources;
  if (!fs::exists(PrefsDetail::WalPath(path_), ec)) sources.push_back(path_);
  sources.push_back(SnapshotPath());
  for (const fs::path& source : sources) {
    Probe probe = ProbeFile(source, true);
    if (probe.result != ProbeResult::Healthy) continue;
    LoadReadOnly(probe, source, report);
    return;
  }
}

bool SqlitePreferenceStore::Write(const PrefChangeSet& changes, std::string& error) {
  Statements& s = *statements_;
  auto run = [&](Statement& stmt) {
    const int rc = stmt.Step();
    stmt.Reset();
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    error = db_->LastError().Describe();
    return false;
  };
  if (!run(s.begin)) return false;
  if (changes.clearAll && !run(s.clear)) return false;
  for (const auto& [key, value] : changes.changes) {
    Statement& stmt = value ? s.upsert : s.remove;
    stmt.BindText(1, key);
    if (value) {
      stmt.BindInt(2, static_cast<int>(value->kind));
      BindValue(stmt, 3, *value);
    }
    if (!run(stmt)) return false;
  }
  return run(s.commit);
}

bool SqlitePreferenceStore::Persist(const PrefChangeSet& changes) {
  if (!db_) {
    // Every save of the session fails the same way, and the player has been told: say it once.
    if (!toldUnavailable_) {
      Log::Error("[SqlitePreferenceStore::Save] the store cannot be written this session; values are kept in memory");
    }
    toldUnavailable_ = true;
    return false;
  }
  std::string error;
  if (Write(changes, error)) return true;
  if (db_->InTransaction()) {
    const int rc = statements_->rollback.Step();
    statements_->rollback.Reset();
    if (rc != SQLITE_DONE) sqlite3_exec(db_->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Log::Error(Format("[SqlitePreferenceStore::Save] cannot write {0} changes to {1}: {2}", changes.changes.size(),
                    path_.string(), error));
  return false;
}

bool SqlitePreferenceStore::TakeSnapshot() {
  auto fail = [](const std::string& why) {
    Log::Error("[SqlitePreferenceStore::TakeSnapshot] " + why + "; the previous snapshot is kept");
    return false;
  };
  if (!db_) return fail("the store is not open");
  SqliteStatus status;
  const std::string check = db_->QuickCheck(status);
  if (!status.Ok()) return fail("the integrity check could not run: " + status.Describe());
  if (check != "ok") return fail("the store fails its integrity check: " + check);

  const fs::path temp = dataDir_ / kSnapshotTempName;
  std::string error;
  if (!CopyDatabase(*db_, temp, error)) return fail(error);
  if (!files_.SyncFile(temp) || !PrefsDetail::RenameDurably(files_, temp, SnapshotPath(), error)) {
    PrefsDetail::RemoveWithCompanions(files_, temp);
    return fail(error.empty() ? "cannot sync the snapshot" : error);
  }
  return true;
}

OpenedPreferenceStore OpenPreferenceStore(const fs::path& dataDir, const SqlitePrefsOptions& options) {
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(dataDir, options));
  PrefsOpenReport report = store->Open();
  if (report.status == PrefsOpenStatus::Unavailable) store->ReadWhatCanBeRead(report);
  switch (report.status) {
    case PrefsOpenStatus::Ok:
      Log::Info(Format("[SqlitePreferenceStore::Open] {0} {1} ({2} keys)", report.created ? "created" : "opened",
                       store->FilePath().string(), store->Count()));
      break;
    case PrefsOpenStatus::RestoredFromSnapshot:
    case PrefsOpenStatus::StartedFresh:
      report.playerMessage = report.status == PrefsOpenStatus::StartedFresh ? kMessageFresh
                             : report.movedAside.empty()                    ? kMessageRestoredMissing
                                                                            : kMessageRestored;
      Log::Warning(Format("[SqlitePreferenceStore::Open] {0}: {1}{2}", PrefsOpenStatusName(report.status),
                          report.detail.empty() ? "the store was missing" : report.detail,
                          report.movedAside.empty() ? "" : "; kept as " + report.movedAside.string()));
      break;
    case PrefsOpenStatus::Unavailable:
      report.playerMessage = kMessageUnavailable;
      Log::Error(Format("[SqlitePreferenceStore::Open] {0} cannot be written: {1}; {2}", store->FilePath().string(),
                        report.detail,
                        report.readFrom.empty()
                            ? std::string("the session starts from defaults")
                            : Format("{0} keys read from {1}", store->Count(), report.readFrom.string())));
      break;
  }
  return {std::move(store), std::move(report)};
}

OpenedPreferenceStore OpenPreferenceStore(const fs::path& dataDir) { return OpenPreferenceStore(dataDir, {}); }

}  // namespace Engine
