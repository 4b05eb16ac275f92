#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when the
// object dies.
#include <filesystem>
#include <string_view>

namespace Testing {

class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "korvex-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Writes `text` to `path`, creating folders; returns the path.
std::filesystem::path WriteFile(const std::filesystem::path& path, std::string_view text);

}  // namespace Testing
