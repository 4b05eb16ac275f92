/*
 * Keeps a morning and an evening reminder scheduled while the game is away. Init starts a routine
 * that sets up the channel and texts, asks for permission and waits for the answer, then hooks
 * pause and quit. Until isInitialized_ is set, the pause and quit handlers do nothing. The routine
 * and both hooks use this object, so it must outlive them.
 */
#include "notifications/NotificationsManager.h"

#include "framework/ApplicationProxies.h"
#include "framework/RoutineContainer.h"
#include "localization/LocalizationController.h"
#include "platform/core/Device.h"
#include "platform/notifications/NotificationCenter.h"
#include "services/DefineHelper.h"

namespace Source::Scripts::Notifications {
namespace {

using Engine::Notifications::NotificationCenter;

NotificationCenter& Center() { return Engine::Notifications::Current(); }

}  // namespace

void NotificationsManager::Init() { RoutineContainer::Start(TryGetPermission()); }

Engine::Routine NotificationsManager::TryGetPermission() {
  InitSettings();
  SetUpNotificationsLocalization();
  // In the editor the set-up stops here: isInitialized_ stays false and no hook is made, so
  // nothing is ever scheduled.
  if (Tavrin::Utils::DefineHelper::IsEditor) co_return;
  Center().RequestPermission();
  // Granted and denied are treated alike: the device decides whether it shows the reminders.
  while (Center().Permission() == Engine::Notifications::PermissionState::Pending) co_await Engine::NextFrame{};
  // Hooked only after the answer, so a pause while the question is still open schedules nothing.
  pauseHook_ = Tavrin::Utils::PauseProxy::Paused().Subscribe([this](bool paused) { OnApplicationPause(paused); });
  quitHook_ = Engine::Application::Quitting().Subscribe([this] { OnApplicationQuit(); });
  isInitialized_ = true;
  // Reminders left from the last time the game closed would otherwise fire during play.
  Center().RemoveAllNotifications();
}

void NotificationsManager::InitSettings() {
  using namespace Engine::Notifications;
  // ScheduleReminder puts the same ChannelID on each reminder; the two uses have to stay in step.
  Center().Initialize(Alert | Badge | Sound | Vibrate,
                      {std::string(ChannelID), std::string(ChannelName), std::string(ChannelDescription)});
}

void NotificationsManager::SetUpNotificationsLocalization() {
  using Tavrin::Localization::LocalizationController;
  // Must run before any reminder is built: ScheduleReminder looks the texts up with operator[],
  // which would add a pair of empty strings for a missing kind.
  notificationData_[Notifications::GoodMorning] = {LocalizationController::Get(MorningTitleLocalizationKey),
                                                   LocalizationController::Get(MorningTextLocalizationKey)};
  notificationData_[Notifications::GoodEvening] = {LocalizationController::Get(EveningTitleLocalizationKey),
                                                   LocalizationController::Get(EveningTextLocalizationKey)};
}

void NotificationsManager::OnApplicationPause(bool paused) {
  if (!isInitialized_) return;
  if (paused) {
    CreateReminderNotifications();
  } else {
    Center().RemoveAllNotifications();
  }
}

void NotificationsManager::OnApplicationQuit() {
  if (isInitialized_) CreateReminderNotifications();
}

void NotificationsManager::CreateReminderNotifications() {
  // Clearing first keeps it at one pair when a pause is followed by a quit, as both come through
  // here.
  Center().RemoveAllNotifications();
  ScheduleReminder(Notifications::GoodMorning, CalculateDateTime(MorningHour));
  ScheduleReminder(Notifications::GoodEvening, CalculateDateTime(EveningHour));
}

void NotificationsManager::ScheduleReminder(Notifications which, Engine::DateTime fireTime) {
  const auto& [title, text] = notificationData_[which];
  Engine::Notifications::ScheduledNotification reminder;
  reminder.title = title;
  reminder.text = text;
  reminder.smallIcon = SmallIcon;
  reminder.largeIcon = LargeIcon;
  reminder.channelId = ChannelID;
  reminder.fireTime = fireTime;
  reminder.bigTextStyle = true;
  reminder.autoCancel = true;
  Center().Schedule(reminder);
}

// Only the hour is compared. For a border of 10, 09:59 gives today at 10:00, while 10:00 and 10:59
// both give tomorrow at 10:00.
Engine::DateTime NotificationsManager::CalculateDateTime(int borderHours) {
  Engine::DateTime day = Engine::Clock::Now().Date();
  if (Engine::Clock::Now().Hour() >= borderHours) day = day.AddDays(1);
  return day.AddHours(borderHours);
}

}  // namespace Source::Scripts::Notifications
