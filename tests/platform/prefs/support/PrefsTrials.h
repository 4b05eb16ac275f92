#pragma once
// Helpers for the tests that check the store from another process: a forked child that reports
// its progress through a pipe, and a deterministic workload whose state after any number of saves
// the parent can recompute.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Prefs.h"

namespace Testing {

// A trial count from the environment variable `name`, else `fallback`.
int TrialCount(const char* name, int fallback);

// A forked child that runs `body` and _exit()s with its return value. The child writes progress
// as 32-bit integers with Report(); the parent collects them after the child has ended.
class ChildProcess {
 public:
  explicit ChildProcess(const std::function<int(ChildProcess&)>& body);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // In the child: sends one number to the parent (whole or not at all).
  void Report(std::int32_t value);

  // In the parent.
  void Kill();
  // Waits for the end; the exit code, or 128 + the signal that ended it.
  int Wait();
  // Everything the child reported (after Wait()).
  std::vector<std::int32_t> Reports();

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
  int writeFd_ = -1;
  bool waited_ = false;
  int status_ = 0;
};

using PrefMap = std::map<std::string, Engine::PrefValue, std::less<>>;

// Save number `step` (from 1) of the workload: a counter under "seq", strings of varying length
// spread over many keys (so that saves span pages and checkpoints), floats, deletions, and now and
// then a delete-all.
void ApplyWorkloadStep(Engine::PreferenceStore& store, int step);
// What the store must hold after `steps` saves of the workload.
PrefMap WorkloadState(int steps);

// Removes the store of `dir` with its -wal and -shm, leaving the snapshot.
void RemoveStoreFiles(const std::filesystem::path& dir);

// Floats compared by bits (NaN equals NaN, -0 differs from +0), everything else by value.
bool SameValue(const Engine::PrefValue& a, const Engine::PrefValue& b);
bool SameValues(const PrefMap& a, const PrefMap& b);
std::string Describe(const PrefMap& values);

}  // namespace Testing
