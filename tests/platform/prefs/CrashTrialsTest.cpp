// A child process saves a deterministic workload and reports each save as it returns; the parent
// kills it (SIGKILL) or cuts its power (through the fault VFS) at a random moment, then opens the
// folder and checks that no reported save is missing, that nothing half-written is visible and
// that the store passes its checks. Trial counts: KORVEX_PREFS_KILL_TRIALS and
// KORVEX_PREFS_POWERCUT_TRIALS (200 each by default, per power-cut scenario); KORVEX_PREFS_SEED fixes
// the random choices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/prefs/support/FaultVfs.h"
#include "platform/prefs/support/PrefsTrials.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Engine::PrefsOpenStatus;
using Testing::ChildProcess;

constexpr std::int32_t kOpenFailed = std::numeric_limits<std::int32_t>::min();
constexpr int kSnapshotEvery = 10;
constexpr int kCutExit = 77;

std::uint64_t Seed() {
  const char* text = std::getenv("KORVEX_PREFS_SEED");
  return text && *text ? std::strtoull(text, nullptr, 10) : 20240611u;
}

struct Progress {
  int lastSave = 0;      // the highest save the child saw return true
  int lastSnapshot = 0;  // the save after which the last finished snapshot was taken
  bool openFailed = false;
};

Progress ReadProgress(ChildProcess& child) {
  Progress progress;
  for (const std::int32_t report : child.Reports()) {
    if (report == kOpenFailed) {
      progress.openFailed = true;
    } else if (report > 0) {
      progress.lastSave = std::max(progress.lastSave, report);
    } else {
      progress.lastSnapshot = std::max(progress.lastSnapshot, -report);
    }
  }
  return progress;
}

// The child's work: open (which must report `expected`), then save steps from..to, snapshotting now
// and then, reporting each.
int RunWorkload(ChildProcess& self, const fs::path& dir, const Engine::SqlitePrefsOptions& options, int from, int to,
                PrefsOpenStatus expected = PrefsOpenStatus::Ok) {
  Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
  Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(dir, options);
  if (opened.report.status != expected) {
    self.Report(kOpenFailed);
    return 10;
  }
  for (int step = from; step <= to; ++step) {
    Testing::ApplyWorkloadStep(*opened.store, step);
    if (!opened.store->Save()) return 11;
    self.Report(step);
    if (step % kSnapshotEvery == 0 && opened.store->TakeSnapshot()) self.Report(-step);
  }
  return 0;
}

// The seq the store holds, with the whole state checked against the workload at that step.
int CheckedSeq(const Engine::OpenedPreferenceStore& opened) {
  const Engine::PrefValue* seq = opened.store->Find("seq");
  const int steps = seq ? seq->intValue : 0;
  const Testing::PrefMap values(opened.store->Values().begin(), opened.store->Values().end());
  EXPECT_TRUE(Testing::SameValues(values, Testing::WorkloadState(steps)))
      << "state at seq " << steps << " is not the workload's: " << Testing::Describe(values);
  return steps;
}

// What the parent checks after the child has died. With `restoring`, the folder began with a
// snapshot and no usable store, so opening may restore that snapshot again. Returns false once a
// trial has failed.
bool VerifyFolder(const fs::path& dir, const Progress& progress, const std::string& trial, bool restoring = false) {
  SCOPED_TRACE(trial);
  EXPECT_FALSE(progress.openFailed) << "the child did not find the store as it was left";
  int steps = 0;
  {
    Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(dir);
    if (restoring && opened.report.status == PrefsOpenStatus::RestoredFromSnapshot) {
      EXPECT_EQ(progress.lastSave, progress.lastSnapshot) << "a save after the restore was lost";
    } else {
      EXPECT_EQ(opened.report.status, PrefsOpenStatus::Ok) << opened.report.detail;
    }
    steps = CheckedSeq(opened);
    // Every finished save is there; at most the one in flight got in as well.
    EXPECT_GE(steps, progress.lastSave) << "a finished save was lost";
    EXPECT_LE(steps, progress.lastSave + 1);
  }
  if (progress.lastSnapshot > 0) {
    // The snapshot left behind is whole and no older than the last one that finished.
    Testing::RemoveStoreFiles(dir);
    Engine::OpenedPreferenceStore restored = Engine::OpenPreferenceStore(dir);
    EXPECT_EQ(restored.report.status, PrefsOpenStatus::RestoredFromSnapshot) << restored.report.detail;
    const int snapshotSteps = CheckedSeq(restored);
    EXPECT_GE(snapshotSteps, progress.lastSnapshot);
    EXPECT_LE(snapshotSteps, steps);
  }
  return !::testing::Test::HasFailure();
}

class CrashTrialsTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Log::SetConsoleLevel(Engine::LogLevel::Error); }
  void TearDown() override {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Info);
    Testing::FaultVfs::Get().Reset();
  }
};

TEST_F(CrashTrialsTest, KilledWhileSavingNeverLosesAFinishedSave) {
  const int trials = Testing::TrialCount("KORVEX_PREFS_KILL_TRIALS", 200);
  std::mt19937_64 rng(Seed());

  // How long the child needs for its first saves here, so that kills land across open, saves and
  // snapshots rather than all before or after them.
  long windowUs = 0;
  {
    Testing::TempDir dir("korvex-prefs-kill");
    const auto start = std::chrono::steady_clock::now();
    ChildProcess child([&](ChildProcess& self) { return RunWorkload(self, dir.Path(), {}, 1, 30); });
    EXPECT_EQ(child.Wait(), 0);
    windowUs = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  }

  int trialsWithSaves = 0, trialsWithSnapshots = 0;
  for (int trial = 0; trial < trials; ++trial) {
    Testing::TempDir dir("korvex-prefs-kill");
    // Twice the measured window: when the machine gets busier during the run (other tests in
    // parallel), the child slows down and kills must still reach its saves and snapshots.
    const long delayUs = std::uniform_int_distribution<long>(0, 2 * windowUs)(rng);
    ChildProcess child([&](ChildProcess& self) { return RunWorkload(self, dir.Path(), {}, 1, 100000); });
    ::usleep(static_cast<useconds_t>(delayUs));
    child.Kill();
    child.Wait();
    const Progress progress = ReadProgress(child);
    trialsWithSaves += progress.lastSave > 0;
    trialsWithSnapshots += progress.lastSnapshot > 0;
    if (!VerifyFolder(dir.Path(), progress, "kill trial " + std::to_string(trial) + " after " +
                                                std::to_string(delayUs) + " us, seed " + std::to_string(Seed()))) {
      break;
    }
  }
  std::printf("kill trials: %d, with finished saves: %d, with finished snapshots: %d, window %ld us\n", trials,
              trialsWithSaves, trialsWithSnapshots, windowUs);
  // Kills that all landed before the first save would prove nothing.
  if (trials >= 20 && !HasFailure()) {
    EXPECT_GE(trialsWithSaves, trials / 4);
    EXPECT_GE(trialsWithSnapshots, trials / 20);
  }
}

// Power-cut trials: each starts from a copy of `start` (empty for a first start), runs the workload
// in a child through the fault VFS from step `from` to `to`, cuts the power at an operation chosen
// uniformly among those of an uninterrupted run, and checks the folder. `startSteps` is the state
// `start` holds (in its snapshot, when `restoring`).
void RunPowerCutTrials(const fs::path& start, int startSteps, bool restoring, int to, const char* name) {
  const int trials = Testing::TrialCount("KORVEX_PREFS_POWERCUT_TRIALS", 200);
  Testing::FaultVfs& vfs = Testing::FaultVfs::Get();
  Engine::SqlitePrefsOptions options;
  options.vfs = Testing::FaultVfs::kName;
  options.files = Testing::FaultVfs::Files();
  options.autoCheckpointPages = 8;  // checkpoints (writes to the database file) every few saves
  const PrefsOpenStatus expected = restoring ? PrefsOpenStatus::RestoredFromSnapshot : PrefsOpenStatus::Ok;
  auto copyStart = [&](const fs::path& dir) {
    fs::copy(start, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  };

  // Count the mutating operations of a whole uninterrupted run: the cut lands uniformly among them.
  long totalOps = 0;
  {
    Testing::TempDir dir("korvex-prefs-cut");
    copyStart(dir.Path());
    ChildProcess child([&](ChildProcess& self) {
      vfs.Reset();
      vfs.SetRealSync(false);
      const int code = RunWorkload(self, dir.Path(), options, startSteps + 1, to, expected);
      self.Report(static_cast<std::int32_t>(Testing::FaultVfs::Get().MutatingOps()));
      return code;
    });
    ASSERT_EQ(child.Wait(), 0);
    const std::vector<std::int32_t> reports = child.Reports();
    totalOps = reports.back();
    ASSERT_GT(totalOps, to - startSteps);
  }

  std::mt19937_64 rng(Seed());
  int cuts = 0, cutsAfterSaves = 0;
  for (int trial = 0; trial < trials; ++trial) {
    Testing::TempDir dir("korvex-prefs-cut");
    copyStart(dir.Path());
    const auto mode = static_cast<Testing::PowerCutMode>(trial % 3);
    const std::uint64_t cutSeed = rng();
    const long cutAt = std::uniform_int_distribution<long>(1, totalOps)(rng);
    ChildProcess child([&](ChildProcess& self) {
      vfs.Reset();
      vfs.SetRealSync(false);
      vfs.ArmPowerCut(mode, cutSeed, cutAt, [] { ::_exit(kCutExit); });
      return RunWorkload(self, dir.Path(), options, startSteps + 1, to, expected);
    });
    const int code = child.Wait();
    Progress progress = ReadProgress(child);
    progress.lastSave = std::max(progress.lastSave, startSteps);
    if (restoring) progress.lastSnapshot = std::max(progress.lastSnapshot, startSteps);
    EXPECT_TRUE(code == kCutExit || code == 0) << "child exit " << code;
    cuts += code == kCutExit;
    cutsAfterSaves += code == kCutExit && progress.lastSave > startSteps;
    const std::string modeName = Testing::PowerCutModeName(mode);
    if (!VerifyFolder(dir.Path(), progress,
                      std::string(name) + " trial " + std::to_string(trial) + " (" + modeName + ", op " +
                          std::to_string(cutAt) + " of " + std::to_string(totalOps) + ")",
                      restoring)) {
      break;
    }
  }
  std::printf("%s trials: %d, cut: %d, cut after a finished save: %d, ops per run: %ld\n", name, trials, cuts,
              cutsAfterSaves, totalOps);
  if (trials >= 20 && !::testing::Test::HasFailure()) {
    EXPECT_GE(cuts, trials * 9 / 10);
    EXPECT_GE(cutsAfterSaves, trials / 3);
  }
}

TEST_F(CrashTrialsTest, PowerCutNeverLosesAFinishedSave) {
  Testing::TempDir empty("korvex-prefs-start");
  RunPowerCutTrials(empty.Path(), 0, false, 40, "power-cut");
}

// A folder whose store is damaged or gone, with the snapshot of an earlier session: the cut lands
// anywhere in moving the store aside, restoring the snapshot, the saves after it and the next
// snapshots. The snapshot's values are never lost, and neither is a finished save or snapshot.
TEST_F(CrashTrialsTest, PowerCutDuringRecoveryNeverLosesTheSnapshot) {
  constexpr int kSnapshotSteps = 20;
  for (const bool damaged : {true, false}) {
    Testing::TempDir start("korvex-prefs-start");
    {
      ChildProcess child([&](ChildProcess& self) { return RunWorkload(self, start.Path(), {}, 1, kSnapshotSteps); });
      ASSERT_EQ(child.Wait(), 0);
    }
    Testing::RemoveStoreFiles(start.Path());
    if (damaged) Testing::WriteFile(start / Engine::SqlitePreferenceStore::kFileName, std::string(9000, 'x'));
    RunPowerCutTrials(start.Path(), kSnapshotSteps, true, kSnapshotSteps + 25,
                      damaged ? "power-cut recovering a damaged store" : "power-cut restoring a missing store");
    if (HasFailure()) break;
  }
}

}  // namespace
