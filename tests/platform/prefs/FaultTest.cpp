// Write and sync failures (a full disk, an I/O error, a locked file) make Save report failure,
// keep every value in memory and pending, and a later Save writes them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/prefs/support/FaultVfs.h"
#include "platform/prefs/support/StoreFixture.h"

namespace {

namespace fs = std::filesystem;
using Engine::PrefValue;
using Testing::FaultOp;
using Testing::FaultVfs;
using Testing::PrefMap;

class FaultTest : public Testing::StoreFixture {
 protected:
  void SetUp() override { FaultVfs::Get().Reset(); }
  void TearDown() override { FaultVfs::Get().Reset(); }

  static Engine::SqlitePrefsOptions ThroughFaultVfs() {
    Engine::SqlitePrefsOptions options;
    options.vfs = FaultVfs::kName;
    return options;
  }
};

struct FaultCase {
  const char* name;
  FaultOp op;
  int code;
  int skip;  // calls that succeed before the failure: the failure lands mid-transaction
};

class SaveFaultTest : public FaultTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SaveFaultTest, FailedSaveKeepsValuesAndALaterSaveWritesThem) {
  const FaultCase& c = GetParam();
  Engine::OpenedPreferenceStore opened = Open(ThroughFaultVfs());
  ASSERT_EQ(opened.report.status, Engine::PrefsOpenStatus::Ok);
  Engine::SqlitePreferenceStore& store = *opened.store;
  store.Set("kept", PrefValue::Int(1));
  store.Set("gone", PrefValue::Int(2));
  ASSERT_TRUE(store.Save());

  store.Set("kept", PrefValue::Int(10));
  store.Delete("gone");
  store.Set("big", PrefValue::String(std::string(20000, 'b')));  // several pages, several writes
  store.Set("float", PrefValue::Float(0.25f));
  const PrefMap changed = ValuesOf(store);

  FaultVfs::Get().InjectFault(c.op, c.code, c.skip, 1);
  {
    Engine::LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[SqlitePreferenceStore::Save]")) << log.Joined();
  }
  EXPECT_EQ(FaultVfs::Get().FaultsTriggered(), 1);
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_TRUE(Testing::SameValues(ValuesOf(store), changed));

  // Play goes on: more changes, then a save that works writes all of them.
  store.Set("after", PrefValue::Int(3));
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.HasPendingChanges());
  const PrefMap expected = ValuesOf(store);
  opened.store.reset();
  EXPECT_TRUE(Testing::SameValues(Reopened(), expected)) << Testing::Describe(Reopened());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultTest,
    ::testing::Values(FaultCase{"WriteIoErr", FaultOp::Write, SQLITE_IOERR_WRITE, 0},
                      FaultCase{"WriteFull", FaultOp::Write, SQLITE_FULL, 0},
                      FaultCase{"LaterWriteFull", FaultOp::Write, SQLITE_FULL, 3},
                      FaultCase{"SyncIoErr", FaultOp::Sync, SQLITE_IOERR_FSYNC, 0},
                      FaultCase{"SyncFull", FaultOp::Sync, SQLITE_FULL, 0}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(FaultTest, FailedDeleteAllStaysPendingAndIsRetried) {
  Engine::OpenedPreferenceStore opened = Open(ThroughFaultVfs());
  opened.store->Set("a", PrefValue::Int(1));
  ASSERT_TRUE(opened.store->Save());
  opened.store->DeleteAll();
  opened.store->Set("b", PrefValue::Int(2));
  FaultVfs::Get().InjectFault(FaultOp::Write, SQLITE_FULL);
  EXPECT_FALSE(opened.store->Save());
  EXPECT_TRUE(opened.store->Save());
  opened.store.reset();
  EXPECT_TRUE(Testing::SameValues(Reopened(), {{"b", PrefValue::Int(2)}}));
}

TEST_F(FaultTest, ADiskThatStaysFullFailsEverySaveUntilItRecovers) {
  Engine::OpenedPreferenceStore opened = Open(ThroughFaultVfs());
  FaultVfs::Get().InjectFault(FaultOp::Write, SQLITE_FULL, 0, -1);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    opened.store->Set("attempt", PrefValue::Int(attempt));
    EXPECT_FALSE(opened.store->Save()) << attempt;
  }
  FaultVfs::Get().InjectFault(FaultOp::Write, SQLITE_OK, 0, 0);
  EXPECT_TRUE(opened.store->Save());
  opened.store.reset();
  EXPECT_TRUE(Testing::SameValues(Reopened(), {{"attempt", PrefValue::Int(3)}}));
}

// Another connection holding the write lock past the busy timeout: the save fails, nothing is
// lost, and the next save after the lock is released succeeds.
TEST_F(FaultTest, LockedStoreFailsTheSaveUntilTheLockIsReleased) {
  Engine::SqlitePrefsOptions options;
  options.busyTimeoutMs = 50;
  Engine::OpenedPreferenceStore opened = Open(options);
  opened.store->Set("a", PrefValue::Int(1));
  ASSERT_TRUE(opened.store->Save());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  opened.store->Set("a", PrefValue::Int(2));
  EXPECT_FALSE(opened.store->Save());
  EXPECT_TRUE(opened.store->HasPendingChanges());
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  EXPECT_TRUE(opened.store->Save());
  opened.store.reset();
  EXPECT_TRUE(Testing::SameValues(Reopened(), {{"a", PrefValue::Int(2)}}));
}

// PlayerPrefs over a store whose disk fails: the game keeps reading its values and is told.
TEST_F(FaultTest, PlayerPrefsKeepsWorkingWhileSavesFail) {
  Engine::OpenedPreferenceStore opened = Open(ThroughFaultVfs());
  Engine::PlayerPrefs::Use(std::move(opened.store));
  Engine::PlayerPrefs::SetInt("coins", 50);
  FaultVfs::Get().InjectFault(FaultOp::Sync, SQLITE_IOERR_FSYNC, 0, -1);
  {
    Engine::LogCapture log;
    EXPECT_FALSE(Engine::PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[PlayerPrefs::Save]"));
  }
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("coins"), 50);
  FaultVfs::Get().InjectFault(FaultOp::Sync, SQLITE_OK, 0, 0);
  EXPECT_TRUE(Engine::PlayerPrefs::Save());
  Engine::PlayerPrefs::Use(std::make_unique<Engine::PreferenceStore>());
  EXPECT_EQ(Reopened().at("coins").intValue, 50);
}

}  // namespace

// A file-size limit (ulimit -f) below the size the store needs: saves and snapshots fail like on a
// full disk, instead of SIGXFSZ ending the game, and no half-written snapshot stays behind.
TEST_F(FaultTest, AFileSizeLimitFailsTheSaveAndTheSnapshotInsteadOfEndingTheGame) {
  {
    Engine::OpenedPreferenceStore opened = Open();
    for (int i = 0; i < 300; ++i) opened.store->Set("key" + std::to_string(i), PrefValue::String(std::string(300, 'k')));
    ASSERT_TRUE(opened.store->Save());
    ASSERT_TRUE(opened.store->TakeSnapshot());
  }
  const std::string snapshotBytes = Testing::ReadBytes(SnapshotPath());
  constexpr rlim_t kLimit = 64 * 1024;
  ASSERT_GT(fs::file_size(StorePath()), kLimit);

  Testing::ChildProcess child([&](Testing::ChildProcess&) {
    Engine::OpenedPreferenceStore opened = Open();
    if (opened.report.status != Engine::PrefsOpenStatus::Ok) return 10;
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = kLimit;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
    opened.store->Set("big", PrefValue::String(std::string(200 * 1024, 'b')));
    if (opened.store->Save()) return 12;
    if (opened.store->Find("big") == nullptr) return 13;
    if (opened.store->TakeSnapshot()) return 14;
    if (fs::exists(SnapshotPath().string() + ".new")) return 15;
    return 0;
  });
  EXPECT_EQ(child.Wait(), 0) << "128 + " << SIGXFSZ << " is SIGXFSZ";
  EXPECT_EQ(Testing::ReadBytes(SnapshotPath()), snapshotBytes);
  EXPECT_EQ(Reopened().count("big"), 0u);
}
