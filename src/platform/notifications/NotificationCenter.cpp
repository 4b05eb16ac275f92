/*
 * Keeps scheduled notifications in a list and holds the one center the process uses. Each change
 * to the list ends in Changed, where a subclass can store it.
 */
#include "platform/notifications/NotificationCenter.h"

#include <utility>

namespace Engine::Notifications {
namespace {

std::shared_ptr<NotificationCenter>& Installed() {
  static std::shared_ptr<NotificationCenter> center = std::make_shared<MemoryNotificationCenter>();
  return center;
}

}  // namespace

void MemoryNotificationCenter::Initialize(std::uint8_t presentationOptions, const ChannelSettings& channel) {
  options_ = presentationOptions;
  channel_ = channel;
}

int MemoryNotificationCenter::Schedule(const ScheduledNotification& notification) {
  scheduled_.push_back(notification);
  Changed();
  // Identifiers are not reused after clearing: two schedules, a clear and another schedule return
  // 1, 2 and 3.
  return nextId_++;
}

void MemoryNotificationCenter::RemoveAllNotifications() {
  scheduled_.clear();
  Changed();
}

NotificationCenter& Current() { return *Installed(); }

void Install(std::shared_ptr<NotificationCenter> center) {
  // Null installs a fresh memory center, so Current always has an object to return.
  Installed() = center ? std::move(center) : std::make_shared<MemoryNotificationCenter>();
}

}  // namespace Engine::Notifications
