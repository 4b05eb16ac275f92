/*
 * Decides whether a link may be opened and starts the desktop's opener on it. Open runs Check,
 * then Spawn, then leaves a detached thread waiting for the child, so the caller is not held up.
 * Check does its cheap byte tests before parsing, and ParseUrl fills in the reason itself when it
 * fails.
 */
#include "platform/web/SafeUrl.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <thread>

#include "platform/core/Log.h"
#include "platform/web/Url.h"

extern char** environ;

namespace Engine {

bool SafeUrl::Check(std::string_view url, std::string* why) {
  auto refuse = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (url.empty()) return refuse("link is empty");
  // A link of 2047 bytes passes and one of 2048 is refused. The message spells the limit out as
  // text, so change it together with kMaxBytes.
  if (url.size() >= kMaxBytes) return refuse("link is " + std::to_string(url.size()) + " bytes, the limit is 2047");
  // The program started could read a leading '-' as an option.
  if (url.front() == '-') return refuse("link starts with '-'");
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return refuse("link contains a space or a control character");
    if (c >= 0x80) return refuse("link contains a byte outside ASCII");
  }
  Web::UrlParts parts;
  if (!Web::ParseUrl(url, parts, why)) return false;
  if (parts.hasUserInfo) return refuse("link carries a user name or password");
  if (parts.scheme == "https") return true;
  if (parts.scheme == "http" && Web::IsLoopbackHost(parts.host)) return true;
  return refuse("link is not https (plain http only to this machine)");
}

pid_t SafeUrl::Spawn(const char* program, std::string_view url) {
  // argv needs writable, zero-terminated text, which a string_view does not promise.
  std::string argument(url);
  char* argv[] = {const_cast<char*>(program), argument.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A child inherits blocked and ignored signals across exec. The empty mask and the full default
  // set undo both, and take effect only through the two flags set below.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  // posix_spawnp returns an error number instead of setting errno, and `pid` counts only when that
  // number is 0.
  const int rc = posix_spawnp(&pid, program, &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

bool SafeUrl::Open(std::string_view url) {
  std::string why;
  if (!Check(url, &why)) {
    Log::Warning("[SafeUrl::Open] refused: " + why);
    return false;
  }
  const pid_t pid = Spawn("xdg-open", url);
  if (pid < 0) {
    Log::Warning("[SafeUrl::Open] xdg-open could not be started");
    return false;
  }
  // Reap the opener when it ends so it does not stay behind as a zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace Engine
