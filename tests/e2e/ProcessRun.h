#pragma once
// Runs a program and collects its exit code and combined output (stdout and stderr).
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

struct ProcessResult {
  int exitCode = -1;  // -1 when it could not start or was killed by a signal
  std::string output;
};

// A program running beside the test, its output read as it comes. Killed and reaped if the test
// leaves it running.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Reads output until it holds `text`; false when the output ends or `timeout` passes first.
  bool WaitForOutput(std::string_view text, std::chrono::milliseconds timeout);
  void Signal(int signal);
  // Reads the rest of the output and waits for the program to end.
  ProcessResult Wait();

 private:
  bool ReadSome(int timeoutMs);
  pid_t pid_ = -1;
  int output_ = -1;
  ProcessResult result_;
};

// Runs a program to its end.
ProcessResult RunProcess(const std::vector<std::string>& argv);

}  // namespace Testing
