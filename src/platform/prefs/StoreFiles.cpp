/*
 * Carries out the file work around an SQLite database and its -wal and -shm companions, from
 * measuring and peeking to renaming and setting aside. Renames, removals and syncs go through the
 * PrefsFileSystem passed in, so another implementation can replace the real disk; sizes, existence
 * checks and reads go straight to the system. Failures come back as return values rather than
 * exceptions from the file calls.
 */
#include "platform/prefs/StoreFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/core/Format.h"

namespace Engine::PrefsDetail {
namespace fs = std::filesystem;

namespace {

// Reads errno, so it must run right after the failed call, before anything else can overwrite the
// value.
std::string Errno(std::string_view what, const fs::path& path) {
  return Format("{0} {1}: {2}", what, path.string(), std::strerror(errno));
}

// Owns one descriptor and closes it on every return path; copying is deleted because two owners
// would close the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Companions count too: rename(2) replaces an existing target, so a leftover -wal alone must make
// the name count as taken.
bool AnyExists(const fs::path& base) {
  std::error_code ec;
  return fs::exists(base, ec) || fs::exists(WalPath(base), ec) || fs::exists(ShmPath(base), ec);
}

}  // namespace

fs::path WalPath(const fs::path& db) { return fs::path(db.string() + "-wal"); }
fs::path ShmPath(const fs::path& db) { return fs::path(db.string() + "-shm"); }

std::optional<std::uintmax_t> FileSize(const fs::path& path, std::string& error) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before ec, which the library may also set for a missing file. `error` stays untouched
  // here, so a caller that passes it in empty can tell missing from unreadable.
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (ec) {
    error = Format("cannot look at {0}: {1}", path.string(), ec.message());
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    error = Format("cannot read the size of {0}: {1}", path.string(), ec.message());
    return std::nullopt;
  }
  return size;
}

std::optional<std::string> ReadPrefix(const fs::path& path, std::size_t count) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return std::nullopt;
  std::string bytes(count, '\0');
  std::size_t got = 0;
  // A read may return less than asked or be interrupted by a signal, so it repeats until count or
  // the end of the file. A 10-byte file asked for 16 gives 10 bytes; an empty one gives an empty
  // string, not nullopt.
  while (got < count) {
    const ssize_t n = ::read(fd.Get(), bytes.data() + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

namespace {

class PosixFileSystem final : public PrefsFileSystem {
 public:
  bool Rename(const fs::path& from, const fs::path& to) override { return ::rename(from.c_str(), to.c_str()) == 0; }
  bool Remove(const fs::path& path) override { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }
  bool SyncFile(const fs::path& path) override {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return fd.Get() >= 0 && ::fsync(fd.Get()) == 0;
  }
  bool SyncFolder(const fs::path& folder) override {
    // A bare file name has an empty parent_path, which stands for the current folder.
    Fd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.Get() >= 0 && ::fsync(fd.Get()) == 0;
  }
};

}  // namespace

bool RenameDurably(PrefsFileSystem& files, const fs::path& from, const fs::path& to, std::string& error) {
  if (!files.Rename(from, to)) {
    error = Errno("cannot rename", from);
    return false;
  }
  // The rename has already happened, so a false from here leaves the file under its new name.
  if (!files.SyncFolder(to.parent_path())) {
    error = Errno("cannot sync the folder of", to);
    return false;
  }
  return true;
}

void RemoveWithCompanions(PrefsFileSystem& files, const fs::path& db) {
  files.Remove(db);
  files.Remove(WalPath(db));
  files.Remove(ShmPath(db));
}

std::optional<fs::path> MoveAside(PrefsFileSystem& files, const fs::path& db, std::string& error) {
  const std::string stem = db.string() + ".corrupt-" + UtcStamp();
  fs::path target(stem);
  // The stamp counts whole seconds, so a second move within the same second takes "-2", the next
  // "-3".
  for (int n = 2; AnyExists(target); ++n) target = fs::path(stem + "-" + std::to_string(n));

  std::optional<fs::path> moved;
  // The database goes first: if its rename fails, the three files are still together under their
  // old names.
  const std::pair<fs::path, fs::path> moves[] = {
      {db, target}, {WalPath(db), WalPath(target)}, {ShmPath(db), ShmPath(target)}};
  for (const auto& [from, to] : moves) {
    std::error_code ec;
    if (!fs::exists(from, ec)) continue;
    if (!files.Rename(from, to)) {
      error = Errno("cannot move aside", from);
      if (from == db) return std::nullopt;
      // A companion left behind would be applied to the next database of that name: drop it.
      if (!files.Remove(from)) return std::nullopt;
      continue;
    }
    if (!moved) moved = to;
  }
  if (moved) files.SyncFolder(db.parent_path());
  return moved;
}

}  // namespace Engine::PrefsDetail

namespace Engine {
std::shared_ptr<PrefsFileSystem> PrefsFileSystem::Posix() {
  static const std::shared_ptr<PrefsFileSystem> posix = std::make_shared<PrefsDetail::PosixFileSystem>();
  return posix;
}
}  // namespace Engine
