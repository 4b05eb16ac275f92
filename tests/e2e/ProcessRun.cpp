/*
 * Runs a program with its stdout and stderr joined in one pipe and gathers the text in result_.
 * The constructor spawns the child, ReadSome appends one chunk at a time for both WaitForOutput
 * and Wait, and Wait drains the pipe before it reaps the child. RunProcess is that whole cycle in
 * one call.
 */
#include "ProcessRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

extern char** environ;

namespace Testing {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end: while it stays open, reading never reports the end of
  // the output.
  close(pipeFds[1]);
  output_ = pipeFds[0];
  if (spawned != 0) pid_ = -1;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
  if (output_ >= 0) close(output_);
}

bool ChildProcess::ReadSome(int timeoutMs) {
  pollfd p{output_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  std::array<char, 4096> buffer;
  const ssize_t n = read(output_, buffer.data(), buffer.size());
  if (n <= 0) return false;
  result_.output.append(buffer.data(), static_cast<std::size_t>(n));
  return true;
}

bool ChildProcess::WaitForOutput(std::string_view text, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (result_.output.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
  }
  return true;
}

void ChildProcess::Signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

ProcessResult ChildProcess::Wait() {
  if (pid_ <= 0) return result_;
  // Drain first: a child blocked on a full pipe would never exit, and waitpid would hang.
  while (ReadSome(-1)) {
  }
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Marks the child as reaped, so a second Wait returns the stored result and neither Signal nor
  // the destructor hits a reused process id.
  pid_ = -1;
  result_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result_;
}

ProcessResult RunProcess(const std::vector<std::string>& argv) { return ChildProcess(argv).Wait(); }

}  // namespace Testing
