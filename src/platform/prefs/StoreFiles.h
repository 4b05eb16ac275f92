#pragma once
// Internal to the preference store: the file operations around the database (POSIX, so that a
// rename is made durable by syncing its folder).
#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/PrefsFileSystem.h"

namespace Engine::PrefsDetail {

// The database's companion files: "<db>-wal" and "<db>-shm".
std::filesystem::path WalPath(const std::filesystem::path& db);
std::filesystem::path ShmPath(const std::filesystem::path& db);

// Size in bytes, or nullopt when the file does not exist. Other failures (no permission to look)
// come back through `error`.
std::optional<std::uintmax_t> FileSize(const std::filesystem::path& path, std::string& error);
// Up to `count` bytes from the start of the file, or nullopt when it cannot be read.
std::optional<std::string> ReadPrefix(const std::filesystem::path& path, std::size_t count);

// rename(2) followed by a sync of the folder, so the new name survives a power cut.
bool RenameDurably(PrefsFileSystem& files, const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string& error);
// Removes a file and its companions, ignoring the ones that do not exist.
void RemoveWithCompanions(PrefsFileSystem& files, const std::filesystem::path& db);

// Renames `db` and its -wal/-shm companions to "<db>.corrupt-<UTC time>" (with "-wal"/"-shm"
// after it), adding "-2", "-3"… when that name is taken. Returns the new name of the database (or of
// the first companion that existed), or nullopt with `error` when nothing could be moved.
std::optional<std::filesystem::path> MoveAside(PrefsFileSystem& files, const std::filesystem::path& db,
                                               std::string& error);

}  // namespace Engine::PrefsDetail
