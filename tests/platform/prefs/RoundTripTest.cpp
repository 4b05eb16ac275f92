// Values written and saved by one process are read back, exactly and with their kinds, by the next.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <limits>

#include "platform/core/Format.h"
#include "platform/core/Prefs.h"
#include "platform/prefs/support/StoreFixture.h"

namespace {

using Engine::PrefValue;
using Testing::ChildProcess;
using Testing::PrefMap;

class RoundTripTest : public Testing::StoreFixture {};

// Writes `values` in a child process, saves, and exits without closing anything.
int SaveInChild(const std::filesystem::path& dir, const PrefMap& values, bool deleteAllFirst = false) {
  // Runs the writes in a separate process, so the parent can only see what reached the disk. A
  // failed save leaves through the return and a good one through the exit with 0, which is why
  // callers compare the result with 0.
  ChildProcess child([&](ChildProcess&) {
    Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(dir);
    // Runs before the loop so that the deletion and the new keys go out in one Save. After the
    // loop it would cover the new keys as well.
    if (deleteAllFirst) opened.store->DeleteAll();
    for (const auto& [key, value] : values) opened.store->Set(key, value);
    if (!opened.store->Save()) return 3;
    std::quick_exit(0);  // no destructors: the saved state must not depend on a clean close
  });
  return child.Wait();
}

// Values chosen to break a lossy store. 0.1f has no exact binary form, so rounding through short
// text could change its bits, and 2.0f looks like an integer once its kind is lost. SQLite turns a
// NaN bound as a double into NULL, so the NaN cannot pass as an ordinary number. The string with a
// null byte is built with length 3, because construction from a plain literal would stop after
// "a". "Case" and "case" would merge if keys were compared without regard to case.
PrefMap EdgeValues() {
  using Lim = std::numeric_limits<float>;
  return {
      {"int.min", PrefValue::Int(std::numeric_limits<std::int32_t>::min())},
      {"int.max", PrefValue::Int(std::numeric_limits<std::int32_t>::max())},
      {"int.zero", PrefValue::Int(0)},
      {"float.tenth", PrefValue::Float(0.1f)},
      {"float.negzero", PrefValue::Float(-0.0f)},
      {"float.whole", PrefValue::Float(2.0f)},
      {"float.denormal", PrefValue::Float(Lim::denorm_min())},
      {"float.max", PrefValue::Float(Lim::max())},
      {"float.lowest", PrefValue::Float(Lim::lowest())},
      {"float.inf", PrefValue::Float(Lim::infinity())},
      {"float.neginf", PrefValue::Float(-Lim::infinity())},
      {"float.nan", PrefValue::Float(Lim::quiet_NaN())},
      {"string.empty", PrefValue::String("")},
      {"string.utf8", PrefValue::String("Привет, 世界, مرحبا")},
      {"string.nul", PrefValue::String(std::string("a\0b", 3))},
      {"string.json", PrefValue::String(R"({"a":[1,2],"b":"x;y"})")},
      {"string.long", PrefValue::String(std::string(200000, 'x'))},
      {"", PrefValue::String("the empty key")},
      {"Case", PrefValue::Int(1)},
      {"case", PrefValue::Int(2)},
  };
}

TEST_F(RoundTripTest, EveryKindSurvivesARestartInANewProcess) {
  const PrefMap values = EdgeValues();
  // An ASSERT rather than an EXPECT: if the child failed, there is nothing meaningful to read
  // back.
  ASSERT_EQ(SaveInChild(Dir(), values), 0);
  const PrefMap read = Reopened();
  EXPECT_TRUE(Testing::SameValues(read, values)) << Testing::Describe(read);
  // Negative zero compares equal to zero, so only the bits can show that the sign survived:
  // 0x80000000 is the sign bit alone.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(read.at("float.negzero").floatValue), 0x80000000u);
}

TEST_F(RoundTripTest, LaterSavesOverwriteDeleteAndChangeKinds) {
  ASSERT_EQ(SaveInChild(Dir(), {{"a", PrefValue::Int(1)}, {"b", PrefValue::Float(1.5f)}, {"c", PrefValue::String("x")}}),
            0);
  ChildProcess second([&](ChildProcess&) {
    Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(Dir());
    opened.store->Set("a", PrefValue::String("now text"));  // the kind follows the last write
    // This process never set "b"; the key comes from the first child's save, so the deletion has
    // to reach a stored value.
    opened.store->Delete("b");
    opened.store->Set("d", PrefValue::Int(4));
    return opened.store->Save() ? 0 : 3;
  });
  ASSERT_EQ(second.Wait(), 0);
  // "c" was not touched by the second process and must come through its save unchanged.
  const PrefMap expected{{"a", PrefValue::String("now text")}, {"c", PrefValue::String("x")}, {"d", PrefValue::Int(4)}};
  EXPECT_TRUE(Testing::SameValues(Reopened(), expected));
}

TEST_F(RoundTripTest, DeleteAllThenSetInOneSaveKeepsOnlyTheNewKeys) {
  ASSERT_EQ(SaveInChild(Dir(), {{"old1", PrefValue::Int(1)}, {"old2", PrefValue::Int(2)}}), 0);
  ASSERT_EQ(SaveInChild(Dir(), {{"new", PrefValue::Int(3)}}, /*deleteAllFirst=*/true), 0);
  EXPECT_TRUE(Testing::SameValues(Reopened(), {{"new", PrefValue::Int(3)}}));
}

TEST_F(RoundTripTest, UnsavedChangesAreNotWritten) {
  {
    // The inner block drops the store while a change is still unsaved. If closing it saved by
    // itself, "unsaved" would turn up in the reopened store.
    Engine::OpenedPreferenceStore opened = Open();
    opened.store->Set("saved", PrefValue::Int(1));
    ASSERT_TRUE(opened.store->Save());
    opened.store->Set("unsaved", PrefValue::Int(2));
  }
  EXPECT_TRUE(Testing::SameValues(Reopened(), {{"saved", PrefValue::Int(1)}}));
}

// A save writes only the keys changed since the last one: a value another writer put in the file
// meanwhile is left alone.
TEST_F(RoundTripTest, SaveWritesOnlyChangedKeys) {
  Engine::OpenedPreferenceStore opened = Open();
  opened.store->Set("mine", PrefValue::Int(1));
  // The open store goes on knowing 1 for this key, while the file is about to hold 99.
  opened.store->Set("theirs", PrefValue::Int(1));
  ASSERT_TRUE(opened.store->Save());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
  // The call also succeeds when no row matches, so it is the final comparison with 99 that proves
  // the update took place.
  ASSERT_EQ(sqlite3_exec(other, "UPDATE prefs SET value = 99 WHERE key = 'theirs'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  // Only "mine" has changed since the last save. A save that wrote every key again would put
  // "theirs" back to 1.
  opened.store->Set("mine", PrefValue::Int(2));
  ASSERT_TRUE(opened.store->Save());
  opened.store.reset();
  EXPECT_TRUE(Testing::SameValues(Reopened(), {{"mine", PrefValue::Int(2)}, {"theirs", PrefValue::Int(99)}}));
}

// The file keeps each value in the storage class of its kind, so that other tools read it right.
TEST_F(RoundTripTest, FileStoresEachKindInItsOwnStorageClass) {
  {
    Engine::OpenedPreferenceStore opened = Open();
    opened.store->Set("i", PrefValue::Int(7));
    opened.store->Set("f", PrefValue::Float(2.0f));
    // The text "7" and the float 2.0 could both pass for integers, so a column that converts
    // numeric-looking values would show up here.
    opened.store->Set("s", PrefValue::String("7"));
    ASSERT_TRUE(opened.store->Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // The expected string below depends on this ordering by key. typeof names the storage class
  // SQLite really used, whatever type the column declares.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value) FROM prefs ORDER BY key", -1, &stmt, nullptr),
            SQLITE_OK);
  std::string rows;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    // The row for "i" becomes "i:1:integer ", with a trailing space that the expected text also
    // has.
    rows += Engine::Format("{0}:{1}:{2} ", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                           sqlite3_column_int(stmt, 1), reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
  }
  // SQLite refuses to close a connection that still has an unfinalized statement.
  sqlite3_finalize(stmt);
  EXPECT_EQ(rows, "f:2:real i:1:integer s:3:text ");
  // And the table refuses a value whose storage class does not match its kind.
  EXPECT_NE(sqlite3_exec(db, "INSERT INTO prefs VALUES ('bad', 1, 'text')", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

}  // namespace
