#pragma once
// A temporary data folder with helpers to open its store and read files back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/prefs/support/PrefsTrials.h"
#include "support/TempDir.h"

namespace Testing {

class StoreFixture : public ::testing::Test {
 protected:
  Engine::OpenedPreferenceStore Open(const Engine::SqlitePrefsOptions& options = {}) {
    return Engine::OpenPreferenceStore(dir_.Path(), options);
  }
  std::filesystem::path StorePath() const { return dir_ / Engine::SqlitePreferenceStore::kFileName; }
  std::filesystem::path SnapshotPath() const { return dir_ / Engine::SqlitePreferenceStore::kSnapshotName; }
  const std::filesystem::path& Dir() const { return dir_.Path(); }

  static PrefMap ValuesOf(const Engine::PreferenceStore& store) {
    return PrefMap(store.Values().begin(), store.Values().end());
  }
  // What a new opening of the folder finds (the report must be Ok).
  PrefMap Reopened() {
    Engine::OpenedPreferenceStore opened = Open();
    EXPECT_EQ(opened.report.status, Engine::PrefsOpenStatus::Ok) << opened.report.detail;
    return ValuesOf(*opened.store);
  }

 private:
  TempDir dir_{"korvex-prefs"};
};

std::string ReadBytes(const std::filesystem::path& path);

}  // namespace Testing
