#pragma once
// Opening a link from content or from a server in the desktop's browser.
//
// A link is opened only when it parses as https (or http to this machine), has no control
// characters or spaces, does not start with '-', is plain ASCII without a user name or password
// part, and is shorter than 2 KB. It is handed to `xdg-open` as one argument through posix_spawnp,
// never through a shell, so nothing in it can become a command or an option.
#include <string>
#include <string_view>
#include <sys/types.h>

namespace Engine {

class SafeUrl {
 public:
  static constexpr std::size_t kMaxBytes = 2048;  // a link must be shorter than this

  // True when `url` may be opened; otherwise false with the reason in `why`.
  static bool Check(std::string_view url, std::string* why = nullptr);

  // Checks `url` and hands it to xdg-open without waiting. False (and a logged warning) when the
  // link is refused or the opener cannot be started.
  static bool Open(std::string_view url);

  // Starts `program` (looked up in PATH) with `url` as its only argument, with no shell, standard
  // input from /dev/null and no descriptors of ours but stdout and stderr. Returns the child's id
  // for the caller to wait on, or -1. Does not check the link; Open does.
  static pid_t Spawn(const char* program, std::string_view url);
};

}  // namespace Engine
