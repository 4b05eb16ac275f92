#pragma once
// Local notifications scheduled on the device: what the phone's notification package offers the
// game, as one interface. The Android port implements it over the platform's notifications
// package; the desktop keeps the scheduled notifications in a file of the data folder
// (FileNotificationCenter), so a developer can see what a phone would show.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"

namespace Engine::Notifications {

// How a notification presents itself; combined as bits.
enum PresentationOption : std::uint8_t { Alert = 1, Badge = 2, Sound = 4, Vibrate = 8 };

struct ChannelSettings {
  std::string id;
  std::string name;
  std::string description;
};

enum class PermissionState : std::uint8_t { NotAsked, Pending, Granted, Denied };

struct ScheduledNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::string channelId;
  DateTime fireTime;          // local time
  bool bigTextStyle = false;  // the whole text shows when expanded
  bool autoCancel = false;    // removed when the player taps it
};

class NotificationCenter {
 public:
  virtual ~NotificationCenter() = default;
  virtual void Initialize(std::uint8_t presentationOptions, const ChannelSettings& channel) = 0;
  // Starts the platform's permission request; Permission() says when it is answered.
  virtual void RequestPermission() = 0;
  virtual PermissionState Permission() const = 0;
  // Returns the platform's identifier of the scheduled notification.
  virtual int Schedule(const ScheduledNotification& notification) = 0;
  // Removes every scheduled and shown notification of the game.
  virtual void RemoveAllNotifications() = 0;
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

// Keeps the notifications in memory; permission is granted as soon as it is asked. The default
// when the platform installed nothing (tests, tools).
class MemoryNotificationCenter : public NotificationCenter {
 public:
  void Initialize(std::uint8_t presentationOptions, const ChannelSettings& channel) override;
  void RequestPermission() override { permission_ = PermissionState::Granted; }
  PermissionState Permission() const override { return permission_; }
  int Schedule(const ScheduledNotification& notification) override;
  void RemoveAllNotifications() override;
  std::vector<ScheduledNotification> Scheduled() const override { return scheduled_; }

  std::uint8_t PresentationOptions() const { return options_; }
  const ChannelSettings& Channel() const { return channel_; }

 protected:
  // Called after every change of the scheduled list.
  virtual void Changed() {}
  // Takes over notifications scheduled before this process (without calling Changed).
  void Restore(std::vector<ScheduledNotification> scheduled) { scheduled_ = std::move(scheduled); }

  PermissionState permission_ = PermissionState::NotAsked;

 private:
  std::uint8_t options_ = 0;
  ChannelSettings channel_;
  std::vector<ScheduledNotification> scheduled_;
  int nextId_ = 1;
};

// The installed center (a MemoryNotificationCenter until the platform installs its own).
NotificationCenter& Current();
void Install(std::shared_ptr<NotificationCenter> center);

}  // namespace Engine::Notifications
