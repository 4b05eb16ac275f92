// A store file that cannot be trusted is moved aside (kept byte for byte), the last clean session's
// snapshot takes its place (or an empty store when there is none), and the report says which.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "platform/core/Log.h"
#include "platform/prefs/support/FaultVfs.h"
#include "platform/prefs/support/StoreFixture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Engine::PrefsOpenStatus;
using Engine::PrefValue;
using Testing::PrefMap;

// Exercises what opening a preference store does when its file is damaged, missing, foreign, too
// new or not writable. Most tests first build a healthy store through the fixture, close it, spoil
// the files from outside and open the folder again. They then compare the open report, the values
// in memory and the bytes on disk with what was there before. A parameterized suite runs the same
// two recovery checks over a list of damages, one with a snapshot present and one without. Closing
// before spoiling matters, since an open connection could still write to the file or keep a log
// beside it.
void Truncate(const fs::path& path, std::uintmax_t size) { fs::resize_file(path, size); }

// Mode "r+b" changes bytes in place and neither truncates nor creates the file, so everything
// outside the given range stays as the store wrote it. The range should lie inside the file, as a
// write past the end would extend it.
void Overwrite(const fs::path& path, std::uintmax_t offset, std::size_t count, char byte) {
  std::FILE* file = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(file, nullptr);
  std::fseek(file, static_cast<long>(offset), SEEK_SET);
  const std::string bytes(count, byte);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// Runs SQL on the file with a plain connection, as another tool would.
void ExecOn(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // A failing statement is only an EXPECT, so the connection is still closed below and holds no
  // lock when the store is opened next.
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Opening a missing path with SQLite creates a new database, so removing the store first gives a
// perfectly valid file that merely lacks the store's own table. It shows that passing SQLite's own
// checks is not enough to be accepted.
void MakeForeignDatabase(const fs::path& path) {
  fs::remove(path);
  ExecOn(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1)");
}

// An edit made with the checks off: an int row holding text. The integrity check reports it.
void BreakKindCheck(const fs::path& path) {
  ExecOn(path, "PRAGMA ignore_check_constraints = 1; UPDATE prefs SET value = 'text' WHERE key = 'coins'");
}

// A damage receives the path of a closed store and changes the file directly. The name becomes
// part of the generated test's name, so it may hold only letters, digits and underscores and must
// be unique in the list.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path& db)> damage;
};

// The values saved before the snapshot, and more saved after it (so a restore is visible).
PrefMap SnapshotValues() {
  PrefMap values;
  // The 150 strings of 100 characters make at least 15000 bytes of values, so the file spans
  // several pages and the damages that cut or overwrite at multiples of 4096 have content to hit.
  // The fill letter repeats every 26 keys: key0 and key26 both hold 'a'.
  for (int i = 0; i < 150; ++i) values.emplace("key" + std::to_string(i), PrefValue::String(std::string(100, 'a' + i % 26)));
  values.emplace("coins", PrefValue::Int(500));
  values.emplace("volume", PrefValue::Float(0.75f));
  return values;
}

class RecoveryTest : public Testing::StoreFixture {
 protected:
  // A closed store holding SnapshotValues() in its snapshot and one more key in the file.
  void MakeStoreWithSnapshot() {
    // The store closes when this local goes out of scope, so callers can damage the file as soon
    // as the method returns.
    Engine::OpenedPreferenceStore opened = Open();
    for (const auto& [key, value] : SnapshotValues()) opened.store->Set(key, value);
    ASSERT_TRUE(opened.store->Save());
    ASSERT_TRUE(opened.store->TakeSnapshot());
    // These changes come after the snapshot, so the two sources can be told apart: the file says
    // coins = 900 and has an extra key, the snapshot says coins = 500 and has no such key.
    opened.store->Set("coins", PrefValue::Int(900));
    opened.store->Set("after.snapshot", PrefValue::Int(1));
    ASSERT_TRUE(opened.store->Save());
  }
};

// Each TEST_P on this class runs once for every DamageCase in the list below, so a new damage is
// automatically checked both with and without a snapshot.
class DamagedStoreTest : public RecoveryTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndTheSnapshotRestored) {
  MakeStoreWithSnapshot();
  GetParam().damage(StorePath());
  // The bytes are read after the damage and before the open, because the open moves the file away.
  // They are the reference for the copy that was set aside.
  const std::string damagedBytes = Testing::ReadBytes(StorePath());

  // The capture has to exist before the open, since the warning naming the moved file is logged
  // during it.
  Engine::LogCapture log;
  Engine::OpenedPreferenceStore opened = Open();
  EXPECT_EQ(opened.report.status, PrefsOpenStatus::RestoredFromSnapshot) << opened.report.detail;
  EXPECT_FALSE(opened.report.playerMessage.empty());
  EXPECT_TRUE(Testing::SameValues(ValuesOf(*opened.store), SnapshotValues()));
  ASSERT_FALSE(opened.report.movedAside.empty());
  EXPECT_EQ(opened.report.movedAside.parent_path(), Dir());
  EXPECT_EQ(Testing::ReadBytes(opened.report.movedAside), damagedBytes);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, opened.report.movedAside.filename().string()));

  // The restored store is an ordinary one from now on.
  opened.store->Set("new", PrefValue::Int(1));
  ASSERT_TRUE(opened.store->Save());
  // Closing the store first means the comparison reads what reached the disk, not what this object
  // still holds in memory.
  opened.store.reset();
  PrefMap expected = SnapshotValues();
  expected.emplace("new", PrefValue::Int(1));
  EXPECT_TRUE(Testing::SameValues(Reopened(), expected));
}

TEST_P(DamagedStoreTest, WithoutASnapshotStartsFreshAndKeepsTheFile) {
  MakeStoreWithSnapshot();
  // With the snapshot gone there is nothing to restore, so the same damage must now end in
  // StartedFresh with zero values instead of RestoredFromSnapshot. The damaged file is still kept.
  fs::remove(SnapshotPath());
  GetParam().damage(StorePath());
  const std::string damagedBytes = Testing::ReadBytes(StorePath());

  Engine::OpenedPreferenceStore opened = Open();
  EXPECT_EQ(opened.report.status, PrefsOpenStatus::StartedFresh) << opened.report.detail;
  EXPECT_TRUE(opened.report.created);
  EXPECT_FALSE(opened.report.playerMessage.empty());
  EXPECT_EQ(opened.store->Count(), 0u);
  EXPECT_EQ(Testing::ReadBytes(opened.report.movedAside), damagedBytes);
  opened.store->Set("a", PrefValue::Int(1));
  EXPECT_TRUE(opened.store->Save());
}

// An existing file of zero bytes counts as damage here, not as a first start. The header literal
// is given its length of 16 so that its closing NUL is included. PageOverwritten fills bytes 8192
// to 12287, and PageHeaderZeroed clears 16 bytes from 12288, so both leave the start of the file
// intact and the damage has to be found further in. Cutting at 50 bytes ends inside SQLite's
// 100-byte file header.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"Empty", [](const fs::path& db) { Truncate(db, 0); }},
        DamageCase{"NotADatabase", [](const fs::path& db) { Testing::WriteFile(db, std::string(5000, 'x')); }},
        DamageCase{"HeaderThenZeros",
                   [](const fs::path& db) { Testing::WriteFile(db, std::string("SQLite format 3\0", 16) + std::string(8192, '\0')); }},
        DamageCase{"TruncatedToHalf", [](const fs::path& db) { Truncate(db, fs::file_size(db) / 2); }},
        DamageCase{"TruncatedToOnePage", [](const fs::path& db) { Truncate(db, 4096); }},
        DamageCase{"TruncatedInsideTheHeader", [](const fs::path& db) { Truncate(db, 50); }},
        DamageCase{"PageOverwritten", [](const fs::path& db) { Overwrite(db, 4096 * 2, 4096, '\xA5'); }},
        DamageCase{"PageHeaderZeroed", [](const fs::path& db) { Overwrite(db, 4096 * 3, 16, '\0'); }},
        DamageCase{"AnotherDatabase", [](const fs::path& db) { MakeForeignDatabase(db); }},
        DamageCase{"RowBreaksTheKindCheck", [](const fs::path& db) { BreakKindCheck(db); }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// A store left with a live WAL (its process died) and then damaged: the log goes aside with it,
// so it can neither be lost for support nor be applied to the replacement.
TEST_F(RecoveryTest, CompanionFilesMoveAsideWithTheStore) {
  MakeStoreWithSnapshot();
  Testing::ChildProcess child([&](Testing::ChildProcess&) {
    Engine::OpenedPreferenceStore opened = Open();
    opened.store->Set("in.wal", PrefValue::Int(1));
    if (!opened.store->Save()) return 3;
    // quick_exit ends the child without running destructors. A normal close of the last connection
    // would copy the WAL into the database and delete it, leaving no companion file to test.
    std::quick_exit(0);
  });
  ASSERT_EQ(child.Wait(), 0);
  const fs::path wal = StorePath().string() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  // The log is read before the open so it can be compared with the copy, which must carry the
  // moved store's name plus "-wal". Only the main file is then overwritten, so the log itself is
  // still valid.
  const std::string walBytes = Testing::ReadBytes(wal);
  Testing::WriteFile(StorePath(), "garbage");

  Engine::OpenedPreferenceStore opened = Open();
  EXPECT_EQ(opened.report.status, PrefsOpenStatus::RestoredFromSnapshot);
  EXPECT_EQ(Testing::ReadBytes(opened.report.movedAside.string() + "-wal"), walBytes);
  EXPECT_TRUE(Testing::SameValues(ValuesOf(*opened.store), SnapshotValues()));
}

// Rows another tool wrote within the table's checks but outside what the game writes: the key is
// skipped as a value of the wrong kind would be, and the rest of the store is read.
TEST_F(RecoveryTest, AFloatRowBeyondTheFloatRangeIsSkipped) {
  {
    Engine::OpenedPreferenceStore opened = Open();
    opened.store->Set("volume", PrefValue::Float(0.5f));
    ASSERT_TRUE(opened.store->Save());
  }
  // 1e300 and -3.5e38 are finite as doubles but lie beyond the largest float, about 3.4e38, so
  // both rows are dropped. 1e999 is too large even for a double and becomes infinity, which a
  // float can hold, so that row is kept.
  ExecOn(StorePath(), "INSERT INTO prefs VALUES ('huge', 2, 1e300), ('tiny', 2, -3.5e38), ('inf', 2, 1e999)");
  Engine::LogCapture log;
  Engine::OpenedPreferenceStore opened = Open();
  EXPECT_EQ(opened.report.status, PrefsOpenStatus::Ok);
  EXPECT_EQ(opened.store->Find("huge"), nullptr);
  EXPECT_EQ(opened.store->Find("tiny"), nullptr);
  ASSERT_NE(opened.store->Find("inf"), nullptr);
  EXPECT_EQ(opened.store->Find("inf")->floatValue, std::numeric_limits<float>::infinity());
  EXPECT_EQ(opened.store->Find("volume")->floatValue, 0.5f);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "huge"));
}

TEST_F(RecoveryTest, EachDamagedStoreGetsItsOwnName) {
  MakeStoreWithSnapshot();
  // A set drops equal paths, so a name used twice would leave fewer than three entries.
  std::set<fs::path> kept;
  for (int i = 0; i < 3; ++i) {
    Testing::WriteFile(StorePath(), "garbage " + std::to_string(i));
    Engine::OpenedPreferenceStore opened = Open();
    ASSERT_EQ(opened.report.status, PrefsOpenStatus::RestoredFromSnapshot);
    kept.insert(opened.report.movedAside);
  }
  ASSERT_EQ(kept.size(), 3u);
  // The set iterates in path order while the expected contents count up from 0. The loop therefore
  // also requires that the names sort in the order the files were moved aside: the first path must
  // hold "garbage 0", the last "garbage 2".
  for (int i = 0; const fs::path& path : kept) {
    EXPECT_EQ(Testing::ReadBytes(path), "garbage " + std::to_string(i++)) << path;
  }
}

TEST_F(RecoveryTest, MissingStoreIsRestoredFromTheSnapshot) {
  MakeStoreWithSnapshot();
  fs::remove(StorePath());
  Engine::OpenedPreferenceStore opened = Open();
  EXPECT_EQ(opened.report.status, PrefsOpenStatus::RestoredFromSnapshot);
  // There was no file to move, so the path stays empty, yet the player is still told, because
  // values saved after the snapshot are gone.
  EXPECT_TRUE(opened.report.movedAside.empty());
  EXPECT_FALSE(opened.report.playerMessage.empty());
  EXPECT_TRUE(Testing::SameValues(ValuesOf(*opened.store), SnapshotValues()));
}

TEST_F(RecoveryTest, FirstStartCreatesAnEmptyStoreSilently) {
  Engine::OpenedPreferenceStore opened = Open();
  // With neither store nor snapshot, nothing was lost, so the status is Ok and not StartedFresh.
  // The created flag is what tells this start from opening an existing store.
  EXPECT_EQ(opened.report.status, PrefsOpenStatus::Ok);
  EXPECT_TRUE(opened.report.created);
  EXPECT_TRUE(opened.report.playerMessage.empty());
  EXPECT_TRUE(fs::exists(StorePath()));
  EXPECT_EQ(opened.store->Count(), 0u);
}

TEST_F(RecoveryTest, DamagedSnapshotFallsBackToAFreshStore) {
  MakeStoreWithSnapshot();
  Testing::WriteFile(SnapshotPath(), "not a snapshot");
  Testing::WriteFile(StorePath(), "not a store");
  Engine::OpenedPreferenceStore opened = Open();
  EXPECT_EQ(opened.report.status, PrefsOpenStatus::StartedFresh);
  // The detail has to mention the snapshot as well, so that a reader of the report learns why the
  // fallback was not used either.
  EXPECT_NE(opened.report.detail.find("snapshot"), std::string::npos) << opened.report.detail;
  EXPECT_EQ(opened.store->Count(), 0u);
}

TEST_F(RecoveryTest, SnapshotHoldsWhatWasSavedNotWhatIsPending) {
  Engine::OpenedPreferenceStore opened = Open();
  opened.store->Set("saved", PrefValue::Int(1));
  ASSERT_TRUE(opened.store->Save());
  opened.store->Set("pending", PrefValue::Int(2));
  // The pending value exists only in memory at this point. The snapshot must succeed without
  // saving it first and must not include it.
  ASSERT_TRUE(opened.store->TakeSnapshot());
  // The store is closed before its file is deleted, so no open connection or leftover log takes
  // part and the snapshot is the only source for the next open.
  opened.store.reset();
  fs::remove(StorePath());
  Engine::OpenedPreferenceStore restored = Open();
  ASSERT_EQ(restored.report.status, PrefsOpenStatus::RestoredFromSnapshot);
  EXPECT_TRUE(Testing::SameValues(ValuesOf(*restored.store), {{"saved", PrefValue::Int(1)}}));
}

TEST_F(RecoveryTest, ANewSnapshotReplacesTheOldOne) {
  Engine::OpenedPreferenceStore opened = Open();
  for (int session = 1; session <= 3; ++session) {
    opened.store->Set("session", PrefValue::Int(session));
    ASSERT_TRUE(opened.store->Save());
    ASSERT_TRUE(opened.store->TakeSnapshot());
  }
  opened.store.reset();
  fs::remove(StorePath());
  // The temporary returned by Open() lives until the end of the full expression, so the reference
  // into its values is still valid when intValue is read.
  EXPECT_EQ(Open().store->Values().at("session").intValue, 3);
  // The name with ".new" must not remain after a successful snapshot; only the finished file may
  // be left.
  EXPECT_FALSE(fs::exists(Dir() / "prefs-snapshot.db.new"));
}

// The support tool's mode: a damaged or missing store is reported and left exactly as it is.
TEST_F(RecoveryTest, InspectionLeavesDamagedAndMissingStoresAlone) {
  // Both options are needed: one stops a damaged file from being moved aside and replaced, the
  // other stops a missing one from being created.
  Engine::SqlitePrefsOptions inspect;
  inspect.recoverDamaged = false;
  inspect.createIfMissing = false;

  Engine::OpenedPreferenceStore missing = Open(inspect);
  EXPECT_EQ(missing.report.status, PrefsOpenStatus::Unavailable);
  EXPECT_FALSE(fs::exists(StorePath()));

  Testing::WriteFile(StorePath(), "damaged");
  Engine::OpenedPreferenceStore damaged = Open(inspect);
  EXPECT_EQ(damaged.report.status, PrefsOpenStatus::Unavailable);
  EXPECT_NE(damaged.report.detail.find("not a database"), std::string::npos) << damaged.report.detail;
  EXPECT_EQ(Testing::ReadBytes(StorePath()), "damaged");
  // Exactly one entry, the damaged file itself, shows that inspecting left no log, moved copy or
  // new store in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);
}

// A store written by a newer format is not ours to read, and not damage either: it stays put and
// this session keeps its values in memory.
TEST_F(RecoveryTest, NewerFormatIsLeftAloneAndTheSessionRunsInMemory) {
  {
    Engine::OpenedPreferenceStore opened = Open();
    opened.store->Set("x", PrefValue::Int(1));
    ASSERT_TRUE(opened.store->Save());
  }
  // The version is raised from outside after the store has closed, and the bytes are read only
  // afterwards, so the comparison at the end covers just what the open and the failed save did.
  ExecOn(StorePath(), "PRAGMA user_version = 2");
  const std::string bytes = Testing::ReadBytes(StorePath());

  Engine::OpenedPreferenceStore opened = Open();
  EXPECT_EQ(opened.report.status, PrefsOpenStatus::Unavailable);
  EXPECT_FALSE(opened.report.playerMessage.empty());
  EXPECT_FALSE(opened.store->IsOpen());
  opened.store->Set("coins", PrefValue::Int(5));
  // Save reports failure because there is no file behind this session, but the value must stay
  // readable for as long as the store object lives.
  EXPECT_FALSE(opened.store->Save());
  EXPECT_EQ(opened.store->Find("coins")->intValue, 5);
  EXPECT_EQ(Testing::ReadBytes(StorePath()), bytes);
}

// SQLite opens a file it may not write read-only without an error; the store must notice, say so,
// and still give this session the values the file holds.
TEST_F(RecoveryTest, AReadOnlyStoreIsUnavailableForWritingWithItsValuesReadable) {
  MakeStoreWithSnapshot();
  const std::string bytes = Testing::ReadBytes(StorePath());
  Testing::FaultVfs& vfs = Testing::FaultVfs::Get();
  vfs.Reset();
  // The switch is set after the healthy store was built, so only the open below meets a database
  // it may not write.
  vfs.SetReadOnlyDatabases(true);
  Engine::SqlitePrefsOptions options;
  options.vfs = Testing::FaultVfs::kName;
  Engine::OpenedPreferenceStore opened = Open(options);
  // The VFS is shared by the whole process, so it is reset at once. The save and the snapshot
  // below must still be refused.
  vfs.Reset();

  EXPECT_EQ(opened.report.status, PrefsOpenStatus::Unavailable);
  EXPECT_NE(opened.report.detail.find("read-only"), std::string::npos) << opened.report.detail;
  EXPECT_FALSE(opened.report.playerMessage.empty());
  EXPECT_EQ(opened.report.readFrom, StorePath());
  PrefMap expected = SnapshotValues();
  // Coins must be 900, the value in the file, and not the snapshot's 500. This shows that a
  // readable store is preferred over an older snapshot.
  expected["coins"] = PrefValue::Int(900);
  expected.emplace("after.snapshot", PrefValue::Int(1));
  EXPECT_TRUE(Testing::SameValues(ValuesOf(*opened.store), expected)) << Testing::Describe(ValuesOf(*opened.store));
  opened.store->Set("coins", PrefValue::Int(1));
  EXPECT_FALSE(opened.store->Save());
  EXPECT_FALSE(opened.store->TakeSnapshot());
  opened.store.reset();
  EXPECT_EQ(Testing::ReadBytes(StorePath()), bytes);
}

// The same on the real file system: a store and a folder this process may only read (another
// owner, as after running the game once as another user). As root the check runs in a child that
// has given up root, since root may write anything.
TEST_F(RecoveryTest, AStoreOfAnotherOwnerIsReadButNotWritten) {
  // The database file is read-only in both cases. The second also takes write permission from the
  // folder, so SQLite cannot create its companion files there. No snapshot is taken, so the values
  // can only come from the store itself.
  const struct {
    const char* name;
    fs::perms folder;
    const char* detail;  // part of the report's reason
  } cases[] = {
      {"ReadOnlyFile", fs::perms::all, "read-only"},
      {"ReadOnlyFolder", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TempDir dir("korvex-prefs-owner");
    {
      Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(dir.Path());
      for (const auto& [key, value] : SnapshotValues()) opened.store->Set(key, value);
      ASSERT_TRUE(opened.store->Save());
    }
    const std::string bytes = Testing::ReadBytes(dir / "prefs.db");
    fs::permissions(dir / "prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.Path(), c.folder);
    Testing::ChildProcess child([&](Testing::ChildProcess&) {
      // The group is changed before the user, because once the process has given up root it may no
      // longer change its group. Each return code from 20 to 25 marks a different step, so the
      // parent's failed comparison shows where the child stopped.
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 20;
      Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(dir.Path());
      if (opened.report.status != PrefsOpenStatus::Unavailable) return 21;
      if (opened.report.detail.find(c.detail) == std::string::npos) return 22;
      if (opened.report.readFrom != dir / "prefs.db") return 23;
      if (!Testing::SameValues(ValuesOf(*opened.store), SnapshotValues())) return 24;
      opened.store->Set("coins", PrefValue::Int(1));
      return opened.store->Save() ? 25 : 0;
    });
    EXPECT_EQ(child.Wait(), 0);
    // Full access for the owner is put back so that the file can be read and the temporary folder
    // emptied and removed.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(Testing::ReadBytes(dir / "prefs.db"), bytes);
  }
}

// A store that cannot be used for another reason: the session still runs on the last snapshot.
TEST_F(RecoveryTest, AnUnavailableStoreStillReadsTheStoreOrTheSnapshot) {
  // Each case makes the store unusable in a way that recovery cannot or must not repair: a folder
  // stands at its path, its format is newer, or the disk is too full to write a replacement. The
  // result must be the same in all of them: Unavailable, with the values read from the snapshot.
  const struct {
    const char* name;
    std::function<void(const fs::path& dir)> spoil;
    bool fullDisk;
  } cases[] = {
      {"FolderInPlaceOfTheStore",
       [](const fs::path& dir) {
         // The store's files go first because a folder cannot be created where a file of that name
         // exists.
         Testing::RemoveStoreFiles(dir);
         fs::create_directory(dir / "prefs.db");
       },
       false},
      {"NewerFormat", [](const fs::path& dir) { ExecOn(dir / "prefs.db", "PRAGMA user_version = 2"); }, false},
      {"MissingOnAFullDisk", [](const fs::path& dir) { Testing::RemoveStoreFiles(dir); }, true},
      {"DamagedOnAFullDisk", [](const fs::path& dir) { Testing::WriteFile(dir / "prefs.db", "garbage"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TempDir dir("korvex-prefs-unavailable");
    {
      Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(dir.Path());
      for (const auto& [key, value] : SnapshotValues()) opened.store->Set(key, value);
      ASSERT_TRUE(opened.store->Save());
      ASSERT_TRUE(opened.store->TakeSnapshot());
    }
    c.spoil(dir.Path());
    Testing::FaultVfs& vfs = Testing::FaultVfs::Get();
    vfs.Reset();
    Engine::SqlitePrefsOptions options;
    options.vfs = Testing::FaultVfs::kName;
    // A skip of 0 and a count of -1 make writes fail from the first one on until the reset. The
    // fault is armed only after the healthy store and its snapshot were written, so it hits the
    // attempt to rebuild the store.
    if (c.fullDisk) vfs.InjectFault(Testing::FaultOp::Write, SQLITE_FULL, 0, -1);
    Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(dir.Path(), options);
    vfs.Reset();
    EXPECT_EQ(opened.report.status, PrefsOpenStatus::Unavailable) << opened.report.detail;
    EXPECT_EQ(opened.report.readFrom, dir / "prefs-snapshot.db");
    EXPECT_TRUE(Testing::SameValues(ValuesOf(*opened.store), SnapshotValues()));
    opened.store->Set("coins", PrefValue::Int(1));
    EXPECT_FALSE(opened.store->Save());
  }
}

TEST_F(RecoveryTest, UnusableDataFolderRunsInMemory) {
  // A regular file stands where a parent folder is needed, so the data folder cannot be created,
  // whatever rights the process has. With neither a store nor a snapshot to read, the session
  // starts empty, and both ways of writing must report failure while values set now stay readable.
  const fs::path notAFolder = Dir() / "file";
  Testing::WriteFile(notAFolder, "x");
  Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(notAFolder / "korvex");
  EXPECT_EQ(opened.report.status, PrefsOpenStatus::Unavailable);
  opened.store->Set("a", PrefValue::Int(1));
  EXPECT_FALSE(opened.store->Save());
  EXPECT_FALSE(opened.store->TakeSnapshot());
  EXPECT_EQ(opened.store->Find("a")->intValue, 1);
}

}  // namespace
