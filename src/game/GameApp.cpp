/*
 * Brings the game up in stages and takes it down again. Boot goes from process-wide services
 * (device folder, log, content root, random seed, save) to the world, the frame loop with its
 * systems, the screens and at last the first scene, and the later stages rely on the earlier ones.
 * Step only passes a frame to the loop. Shutdown lets the world quit while its services still
 * stand, destroys the world before the canvas, and then writes the save a last time. The loop,
 * world and presentation exist only between Boot and Shutdown, so Step and the accessors must stay
 * within that span.
 */
#include "game/GameApp.h"

#include <chrono>

#include "adverts/AdvertisingViewer.h"
#include "adverts/FakeAdsPopup.h"
#include "advertviews/FakeAdsPopupView.h"
#include "analytics/AnalyticEventManager.h"
#include "analytics/AnalyticsJournal.h"
#include "catalogue/GameData.h"
#include "config/DeploymentSettings.h"
#include "menus/WindowManager.h"
#include "offerwall/AdGemLibrary.h"
#include "config/GameSettings.h"
#include "platform/core/Device.h"
#include "platform/core/EnumNames.h"
#include "platform/core/FDebug.h"
#include "platform/core/FileSizeSignal.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Scenes.h"
#include "platform/notifications/FileNotificationCenter.h"
#include "platform/presentation/Presentation.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/web/WebClient.h"
#include "server/TransferController.h"
#include "game/BattleScene.h"
#include "game/BotLineup.h"
#include "game/LaunchWeapon.h"
#include "match/BattleData.h"
#include "arsenal/ArsenalWindow.h"
#include "mainmenu/MenuScene.h"
#include "progressionwindows/ProgressionWindows.h"
#include "menus/RewardPopup.h"
#include "startup/EntryPoint.h"
#include "startup/StartupScenes.h"
#include "persistence/StorageNotice.h"
#include "startupscreen/StartupScreen.h"
#include "startupscreen/StorageNoticePanel.h"

namespace Korvex {

GameApp::GameApp(LaunchSettings settings) : settings_(std::move(settings)) {}

// An owner that never called Shutdown still gets the final save; after an explicit call this one
// does nothing.
GameApp::~GameApp() { Shutdown(); }

void GameApp::Boot() {
  Engine::IgnoreFileSizeSignal();  // before the log and the save: a full quota fails writes, not the game
  // Comes before the log, the journal, the notifications and the save, which all ask the device
  // for the data folder.
  Engine::Device::Configure({settings_.dataDir, settings_.mobile, {}});
  if (settings_.logToFile) Engine::Log::OpenFile(Engine::Device::DataDir() / "logs" / "korvex.log");
  FDebug::Log("[GameApp] Korvex {0} starting; data in {1}, content from {2}", Engine::Device::AppVersion(),
              Engine::Device::DataDir().string(), settings_.contentDir.string());
  Engine::Resources::SetContentRoot(settings_.contentDir);
  SetLaunchWeapon({settings_.weapon, settings_.aim, settings_.fire});
  SetLaunchLineup(settings_.lineup);
  // A seed of 0 is replaced by the clock's count, so only a non-zero seed can repeat a run.
  const std::uint64_t seed = settings_.seed != 0
                                 ? settings_.seed
                                 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Engine::Random::InitState(seed);
  // Needs the content root set above, because the settings it copies and changes are content
  // assets.
  ApplySettingOverrides();
  // A developer on the desktop sees every analytics event that was sent, one JSON line each.
  Tavrin::Analytics::AnalyticEventManager::SetJournal(
      std::make_shared<Tavrin::Analytics::AnalyticsJournal>(Engine::Device::DataDir()));
  // The back key leaves the menus alone while a rewarded advert plays.
  Source::Scripts::UI::WindowManager::SetRewardedAdvertPlayingQuery(
      [] { return Source::Scripts::Advert::AdvertisingViewer::Instance().IsRewardAdvertShowing(); });
  // The desktop has no offerwall library: a simulated one completes an offer when the wall opens.
  Tavrin::OfferWalls::InstallAdGemLibrary(std::make_shared<Tavrin::OfferWalls::SimulatedAdGemLibrary>());
  // The desktop stands in for the phone's notification package with a file in the data folder.
  Engine::Notifications::Install(
      std::make_shared<Engine::Notifications::FileNotificationCenter>(Engine::Device::DataDir()));
  // The store is in place before any screen or scene is made, so what they read and write goes to
  // the player's save.
  OpenSave();
  world_ = std::make_unique<Engine::World>();
  loop_ = std::make_unique<Engine::FrameLoop>(*world_);
  loop_->AddSystem(javaCallbacks_);
  web_ = std::make_unique<Engine::Web::WebClient>();
  loop_->AddSystem(*web_);
  Tavrin::Utils::TransferController::UseClient(web_.get());
  presentation_ = std::make_unique<Engine::Presentation>();
  loop_->AddSystem(*presentation_);
  BuildScreens();
  RegisterScenes();
  // Values are also written at the platform's own moments: leaving for the background and every
  // scene change (the data storage flushes at each of its saves as well).
  saveOnPause_ = Engine::Application::Paused().Subscribe([](bool paused) {
    // Only going into the background saves; the event for coming back passes false and writes
    // nothing.
    if (paused) Engine::PlayerPrefs::Save();
  });
  saveOnSceneChange_ = Engine::SceneManager::SceneUnloading().Subscribe([](const std::string&) { Engine::PlayerPrefs::Save(); });
  // The battle record must be filled before the load on the next line, which may already start
  // that battle.
  ChooseLaunchBattle();
  Engine::SceneManager::LoadSceneImmediate(settings_.firstScene);
}

// Looks the first scene up in the catalogue's scene list and uses its place there as the map
// index: a match with the third entry gives index 2. The first match wins. A scene that isn't
// listed leaves the battle record untouched.
void GameApp::ChooseLaunchBattle() {
  const auto& scenes = zn_GameData::InstanceOrDefaults().AllScenes;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i].RealSceneName != settings_.firstScene) continue;
    BattleData& battle = BattleData::Current();
    battle.currentMapIndex = static_cast<int>(i);
    if (settings_.mode) battle.currentGameMode = *settings_.mode;
    // Judged by the record's mode after the override, so a record already set to MS counts as a
    // mission even when the command line names no mode. In other modes the mission number becomes
    // -1 and the valiant form is off, whatever the settings say.
    const bool mission = battle.currentGameMode == GameMode::MS;
    battle.currentMissionNumber = mission ? settings_.mission : -1;
    battle.isValiantMode = mission && settings_.valiant;
    return;
  }
}

// Each override copies the loaded settings, changes one field and installs the copy, so the other
// fields keep their authored values. Settings that were not given leave the loaded ones in force.
void GameApp::ApplySettingOverrides() {
  if (!settings_.serverAddress.empty()) {
    Tavrin::Configs::DeploymentSettings deployment = Tavrin::Configs::DeploymentSettings::Instance();
    deployment.RootAddress = Tavrin::Configs::DeploymentSettings::WithSlash(settings_.serverAddress);
    FDebug::Log("[GameApp] configuration server {0}", deployment.RootAddress);
    Tavrin::Configs::DeploymentSettings::Override(std::move(deployment));
  }
  if (settings_.store) {
    Tavrin::Configs::GameSettings build = Tavrin::Configs::GameSettings::Instance();
    build.Store = *settings_.store;
    FDebug::Log("[GameApp] store {0}", Engine::EnumName(build.Store));
    Tavrin::Configs::GameSettings::Override(std::move(build));
  }
}

// Opens the store and turns the outcome into two notices: the report's message, kept for
// StartupNotice, and a posted kind for the game's own panel. An Ok status posts nothing. The store
// is installed whatever the status.
void GameApp::OpenSave() {
  Engine::OpenedPreferenceStore opened = Engine::OpenPreferenceStore(Engine::Device::DataDir());
  startupNotice_ = opened.report.playerMessage;
  if (!startupNotice_.empty()) FDebug::LogWarning("[GameApp] " + startupNotice_);
  using Source::Scripts::DataStorage::StorageNotice;
  using Source::Scripts::DataStorage::StorageNoticeKind;
  switch (opened.report.status) {
    case Engine::PrefsOpenStatus::Ok: break;
    case Engine::PrefsOpenStatus::RestoredFromSnapshot: StorageNotice::Post(StorageNoticeKind::Restored); break;
    case Engine::PrefsOpenStatus::StartedFresh: StorageNotice::Post(StorageNoticeKind::Lost); break;
    case Engine::PrefsOpenStatus::Unavailable: StorageNotice::Post(StorageNoticeKind::Unavailable); break;
  }
  // The store is moved out here, so nothing below may use it through the report.
  Engine::PlayerPrefs::Use(std::move(opened.store));
}

void GameApp::RegisterScenes() {
  Source::Scripts::Data::InstallExternalHooks();
  Source::Scripts::Startup::RegisterStartupScenes();
  RegisterBattleScenes();
  // The menu scene and its windows: the menus' own first, then those of other folders.
  Source::Scripts::UI::RegisterMenuWindows();
  Source::Scripts::UI::Windows::Arsenal::RegisterArsenalWindow();
  Source::Scripts::UI::Windows::RegisterProgressionWindows();
  Source::Scripts::UI::RegisterMenuScene();
  Source::Scripts::UI::InstallRewardPopups();
}

void GameApp::BuildScreens() {
  Engine::UI::Node& windows = presentation_->Layer(Engine::UiLayer::Windows);
  startScreen_ = std::make_unique<Source::Scripts::Startup::StartupScreen>(windows);
  storageNotice_ =
      std::make_unique<Source::Scripts::Startup::StorageNoticePanel>(presentation_->Layer(Engine::UiLayer::Popups));
  fakeAdsPopup_ = std::make_unique<Source::Scripts::Advert::FakeAdsPopupView>(presentation_->Layer(Engine::UiLayer::Popups));
  // Runs ahead of each layout, so what the start screen changes is laid out in the same frame.
  syncScreens_ = presentation_->BeforeLayout.Subscribe([this] { startScreen_->Sync(); });
}

void GameApp::Step(float frameSeconds) { loop_->Step(frameSeconds); }

void GameApp::SetPlayerAtScreen(bool present) { Source::Scripts::Advert::FakeAdsPopup::Instance().SetWaitsForPlayer(present); }

bool GameApp::QuitRequested() const { return Engine::Application::QuitRequested(); }

void GameApp::Shutdown() {
  // Makes a second call harmless, and a call before Boot has made the world too.
  if (shutDown_ || !world_) return;
  shutDown_ = true;
  // Quit callbacks run while the world, the systems and the store still exist, so values they set
  // are part of the save below.
  world_->BroadcastQuit();
  Engine::Application::NotifyQuit();
  // The controller was given a bare pointer to the client, so it must let go before the client is
  // destroyed.
  Tavrin::Utils::TransferController::UseClient(nullptr);
  if (web_) loop_->RemoveSystem(*web_);
  // The loop refers to systems it doesn't own; each leaves before the loop or the system itself
  // goes.
  loop_->RemoveSystem(javaCallbacks_);
  loop_->RemoveSystem(*presentation_);
  loop_.reset();
  world_.reset();  // destroy callbacks may still write values: save after them
  // After the world: components that put nodes on the canvas remove them when destroyed.
  syncScreens_.Reset();
  storageNotice_.reset();
  fakeAdsPopup_.reset();
  startScreen_.reset();
  presentation_.reset();
  web_.reset();
  const bool saved = Engine::PlayerPrefs::Save();
  // A snapshot is taken only after a successful save, so a failed write doesn't become the copy to
  // restore from. For a store that isn't SQLite the cast gives null and the step is skipped.
  if (auto* store = dynamic_cast<Engine::SqlitePreferenceStore*>(&Engine::PlayerPrefs::Store()); store && saved) {
    store->TakeSnapshot();
  }
  FDebug::Log("[GameApp] stopped");
  // Resets global state once nothing above needs it any more; the log file closes last so that it
  // can still take lines until then.
  Engine::ResetRegistry::ResetAll();
  Engine::Log::CloseFile();
}

}  // namespace Korvex
