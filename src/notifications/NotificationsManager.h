#pragma once
// The two daily reminders: a morning and an evening notification that the device shows while the
// game is in the background or closed. After the permission question the manager schedules a
// fresh pair each time the game goes to the background or quits, and removes them each time it
// comes back. Texts are translated once, in the language current at start-up.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace Source::Scripts::Notifications {

enum class Notifications { GoodMorning = 0, GoodEvening = 1 };

class NotificationsManager {
 public:
  static constexpr std::string_view MorningTitleLocalizationKey = "notifications.morning.title";
  static constexpr std::string_view MorningTextLocalizationKey = "notifications.morning.text";
  static constexpr std::string_view EveningTitleLocalizationKey = "notifications.evening.title";
  static constexpr std::string_view EveningTextLocalizationKey = "notifications.evening.text";
  static constexpr int MorningHour = 10;
  static constexpr int EveningHour = 20;
  static constexpr std::string_view ChannelID = "ChannelId";
  static constexpr std::string_view ChannelName = "Notifications";
  static constexpr std::string_view ChannelDescription = "Generic notifications";
  static constexpr std::string_view SmallIcon = "icon_small";
  static constexpr std::string_view LargeIcon = "icon_large";

  // Starts the set-up on the shared routine host; returns at once (the permission answer is not
  // awaited).
  void Init();
  bool IsInitialized() const { return isInitialized_; }

  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

  // The next `borderHours`:00 local time strictly after the current hour began: today when the
  // hour has not yet come, otherwise tomorrow.
  static Engine::DateTime CalculateDateTime(int borderHours);

 private:
  Engine::Routine TryGetPermission();
  void InitSettings();
  void SetUpNotificationsLocalization();
  void CreateReminderNotifications();
  void ScheduleReminder(Notifications which, Engine::DateTime fireTime);

  std::map<Notifications, std::pair<std::string, std::string>> notificationData_;
  bool isInitialized_ = false;
  Engine::Subscription pauseHook_;
  Engine::Subscription quitHook_;
};

}  // namespace Source::Scripts::Notifications
