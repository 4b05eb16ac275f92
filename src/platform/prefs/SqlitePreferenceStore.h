#pragma once
// The preference store on disk: one SQLite file, "prefs.db" in the data folder, opened once per
// process. Values live in memory (PreferenceStore); Save() writes the keys changed since the last
// successful save in one transaction (WAL journal, synchronous=FULL, so a save that returned true
// survives a crash or a power cut).
//
// Opening checks the file. A file that is empty, not a database, not a preference store or fails
// SQLite's quick check is moved aside (kept for support as "prefs.db.corrupt-<UTC time>", with its
// -wal/-shm) and replaced by the snapshot of the last clean session ("prefs-snapshot.db", written
// by TakeSnapshot()), or by an empty store when there is no usable snapshot. The report of the
// opening tells the application what happened, so that it can tell the player.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Prefs.h"
#include "platform/prefs/PrefsFileSystem.h"

namespace Engine {

namespace PrefsDetail {
class Database;
class Statement;
}  // namespace PrefsDetail

class SqlitePreferenceStore;
struct OpenedPreferenceStore;
struct SqlitePrefsOptions;

// Opens (creating, checking and if needed recovering) the store of `dataDir`. Never fails: when the
// file cannot be written the store works in memory and the report says Unavailable, with the values
// of the store or of its snapshot when either can still be read. The report is also logged.
OpenedPreferenceStore OpenPreferenceStore(const std::filesystem::path& dataDir, const SqlitePrefsOptions& options);
OpenedPreferenceStore OpenPreferenceStore(const std::filesystem::path& dataDir);

struct SqlitePrefsOptions {
  // SQLite VFS to open the files through; empty for SQLite's default (tests pass a fault-injecting one).
  std::string vfs;
  // How long a write waits for another connection's lock before it fails (and is retried on the next save).
  int busyTimeoutMs = 2000;
  // WAL pages after which a commit folds the log back into the database; 0 keeps SQLite's default (1000).
  int autoCheckpointPages = 0;
  // A damaged store is moved aside and replaced. When false (the support tool), it is left untouched
  // and opening reports Unavailable.
  bool recoverDamaged = true;
  // A missing store is created (or restored from the snapshot). When false, opening reports Unavailable.
  bool createIfMissing = true;
  // Renames, removals and syncs of the store's files; null for the machine's own (tests model power cuts).
  std::shared_ptr<PrefsFileSystem> files;
};

enum class PrefsOpenStatus {
  Ok,                    // the store was read as it was saved (or created on a first start)
  RestoredFromSnapshot,  // the store was damaged or missing; the last clean session's values are back
  StartedFresh,          // the store was damaged and no snapshot could be used; defaults are in force
  Unavailable,           // the store cannot be written: values (read from it or its snapshot when possible)
                         // live in memory for this session only
};

const char* PrefsOpenStatusName(PrefsOpenStatus status);

struct PrefsOpenReport {
  PrefsOpenStatus status = PrefsOpenStatus::Ok;
  bool created = false;            // a new, empty store was made
  std::string playerMessage;       // what to tell the player; empty when there is nothing to say
  std::string detail;              // the technical reason, for the log and support
  std::filesystem::path movedAside;  // where the damaged store was kept; empty when nothing was moved
  // Unavailable only: the file this session's values were read from (the store or its snapshot),
  // empty when nothing could be read and the session runs on defaults.
  std::filesystem::path readFrom;
};

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.db";
  static constexpr const char* kSnapshotName = "prefs-snapshot.db";

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::filesystem::path& FilePath() const { return path_; }
  std::filesystem::path SnapshotPath() const;
  // False when opening reported Unavailable: saves then fail (and are logged) but play goes on.
  bool IsOpen() const { return db_ != nullptr; }

  // Copies what is saved on disk (not pending changes: Save() first) to the snapshot file, after a
  // quick check of the store; the old snapshot is replaced atomically. The application calls it at
  // a clean shutdown. Returns false (and logs) when the copy could not be made; the old snapshot stays.
  bool TakeSnapshot();

 protected:
  bool Persist(const PrefChangeSet& changes) override;

 private:
  friend OpenedPreferenceStore OpenPreferenceStore(const std::filesystem::path&, const SqlitePrefsOptions&);
  struct Statements;

  SqlitePreferenceStore(std::filesystem::path dataDir, SqlitePrefsOptions options);
  struct Probe;

  PrefsOpenReport Open();
  PrefsOpenReport Replace(PrefsOpenReport report, bool damaged);
  Probe ProbeFile(const std::filesystem::path& path, bool readOnly = false) const;
  bool CopyDatabase(PrefsDetail::Database& source, const std::filesystem::path& to, std::string& error) const;
  bool RestoreSnapshot(std::string& error);
  bool CreateEmpty(std::string& error);
  void Adopt(Probe& probe);
  // Takes a checked file's rows into memory without keeping its connection: nothing is written.
  void LoadReadOnly(Probe& probe, const std::filesystem::path& from, PrefsOpenReport& report);
  void ReadWhatCanBeRead(PrefsOpenReport& report);
  bool Write(const PrefChangeSet& changes, std::string& error);

  std::filesystem::path dataDir_;
  std::filesystem::path path_;
  SqlitePrefsOptions options_;
  PrefsFileSystem& files_;
  std::unique_ptr<PrefsDetail::Database> db_;
  std::unique_ptr<Statements> statements_;
  bool toldUnavailable_ = false;
};

struct OpenedPreferenceStore {
  std::unique_ptr<SqlitePreferenceStore> store;
  PrefsOpenReport report;
};

}  // namespace Engine
