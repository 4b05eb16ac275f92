#pragma once
// The desktop's notification center: what a phone would have scheduled is kept in
// <data>/scheduled-notifications.json (written whole on every change, through a temporary file), so it
// survives the process and `korvex-tool notifications` can list it. A file that cannot be read is
// reported and replaced at the next change.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/NotificationCenter.h"

namespace Engine::Notifications {

class FileNotificationCenter final : public MemoryNotificationCenter {
 public:
  static constexpr const char* FileName = "scheduled-notifications.json";

  explicit FileNotificationCenter(std::filesystem::path folder);

  // The notifications kept in `folder`; none when there is no file; nullopt with `error` when the
  // file cannot be read.
  static std::optional<std::vector<ScheduledNotification>> Read(const std::filesystem::path& folder,
                                                                std::string* error);

 private:
  void Changed() override;

  std::filesystem::path path_;
};

}  // namespace Engine::Notifications
