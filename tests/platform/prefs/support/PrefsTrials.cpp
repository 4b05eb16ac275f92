/*
 * Runs test code in a forked child and gives the parent a way to know what that child had done
 * when it ended, even by SIGKILL. The child sends numbers through a pipe opened before the fork;
 * the parent waits for its end, then drains the pipe. The workload depends on nothing but the step
 * number, so replaying the same steps on an in-memory store gives the state to compare with what
 * is found on disk. The remaining helpers compare, print and remove such states.
 */
#include "platform/prefs/support/PrefsTrials.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/prefs/support/StoreFixture.h"

namespace Testing {

int TrialCount(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // The whole text must be a number from 0 to 999999: "12x" or "-1" gives the fallback, while "0"
  // is accepted.
  return *end == '\0' && value >= 0 && value < 1000000 ? static_cast<int>(value) : fallback;
}

ChildProcess::ChildProcess(const std::function<int(ChildProcess&)>& body) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  readFd_ = fds[0];
  writeFd_ = fds[1];
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::close(readFd_);
    int code = 0;
    try {
      code = body(*this);
    } catch (...) {
      // An exception must not unwind into the child's copy of the test runner, so it becomes an
      // exit code.
      code = 101;
    }
    ::_exit(code);
  }
  ::close(writeFd_);
  // While the parent held a write end, Reports() would never see the end of the pipe.
  writeFd_ = -1;
}

ChildProcess::~ChildProcess() {
  // Once reaped, the pid may belong to another process, so only a child not yet waited for is
  // killed.
  if (pid_ > 0 && !waited_) {
    Kill();
    Wait();
  }
  if (readFd_ >= 0) ::close(readFd_);
}

void ChildProcess::Report(std::int32_t value) {
  // Writes of up to PIPE_BUF bytes are atomic, so a kill never leaves half a number.
  while (::write(writeFd_, &value, sizeof value) < 0 && errno == EINTR) {
  }
}

void ChildProcess::Kill() { ::kill(pid_, SIGKILL); }

int ChildProcess::Wait() {
  if (!waited_) {
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
  }
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  // A child ended by SIGKILL gives 128 + 9 = 137.
  if (WIFSIGNALED(status_)) return 128 + WTERMSIG(status_);
  return -1;
}

std::vector<std::int32_t> ChildProcess::Reports() {
  std::vector<std::int32_t> values;
  std::int32_t value;
  for (;;) {
    const ssize_t n = ::read(readFd_, &value, sizeof value);
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes means that the write end is closed and the pipe is empty.
    if (n != sizeof value) break;
    values.push_back(value);
  }
  return values;
}

void ApplyWorkloadStep(Engine::PreferenceStore& store, int step) {
  using Engine::PrefValue;
  // Clearing comes before the saves, so "seq" holds the step number after each complete step.
  if (step % 29 == 0) store.DeleteAll();
  store.Set("seq", PrefValue::Int(step));
  const int length = (step * 37) % 3000;
  // 7 and 40 share no factor, so 40 steps in a row write 40 different keys. Step 100 writes 700
  // characters to "text20".
  store.Set("text" + std::to_string((step * 7) % 40), PrefValue::String(std::string(static_cast<std::size_t>(length),
                                                                                      static_cast<char>('a' + step % 26))));
  store.Set("float" + std::to_string(step % 5), PrefValue::Float(static_cast<float>(step) * 0.1f));
  // This can remove the string just saved: at step 130 both formulas give "text30".
  if (step % 13 == 0) store.Delete("text" + std::to_string((step * 3) % 40));
}

PrefMap WorkloadState(int steps) {
  Engine::PreferenceStore memory;
  for (int step = 1; step <= steps; ++step) ApplyWorkloadStep(memory, step);
  return PrefMap(memory.Values().begin(), memory.Values().end());
}

bool SameValue(const Engine::PrefValue& a, const Engine::PrefValue& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Engine::PrefKind::Int: return a.intValue == b.intValue;
    case Engine::PrefKind::Float:
      return std::bit_cast<std::uint32_t>(a.floatValue) == std::bit_cast<std::uint32_t>(b.floatValue) ||
             (a.floatValue != a.floatValue && b.floatValue != b.floatValue);
    case Engine::PrefKind::String: return a.stringValue == b.stringValue;
  }
  return false;
}

bool SameValues(const PrefMap& a, const PrefMap& b) {
  if (a.size() != b.size()) return false;
  // Both maps are sorted and equal in size, so one pass in step pairs up the keys.
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    if (ia->first != ib->first || !SameValue(ia->second, ib->second)) return false;
  }
  return true;
}

std::string Describe(const PrefMap& values) {
  std::string text;
  for (const auto& [key, value] : values) {
    std::string shown = Engine::PrefValueText(value);
    if (shown.size() > 12) shown = shown.substr(0, 12) + "...(" + std::to_string(shown.size()) + ")";
    text += key + "=" + Engine::PrefKindName(value.kind) + ":" + shown + " ";
  }
  return text;
}

void RemoveStoreFiles(const std::filesystem::path& dir) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(dir / (std::string(Engine::SqlitePreferenceStore::kFileName) + suffix));
  }
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace Testing
