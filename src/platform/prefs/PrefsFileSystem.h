#pragma once
// The folder operations the preference store makes around its database files: renames, removals
// and the syncs that make file contents and names durable. The store reaches the file system for
// these only through this interface, so that tests can model what a power cut leaves of them.
#include <filesystem>
#include <memory>

namespace Engine {

class PrefsFileSystem {
 public:
  virtual ~PrefsFileSystem() = default;
  // rename(2): replaces `to` atomically. False with errno set when it failed.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Removes a file; true when it is gone (also when it never existed).
  virtual bool Remove(const std::filesystem::path& path) = 0;
  // fsync(2) of a file's contents, and of a folder, which makes the names created, renamed or
  // removed in it durable. False with errno set when it failed.
  virtual bool SyncFile(const std::filesystem::path& path) = 0;
  virtual bool SyncFolder(const std::filesystem::path& folder) = 0;

  // The machine's own file system.
  static std::shared_ptr<PrefsFileSystem> Posix();
};

}  // namespace Engine
