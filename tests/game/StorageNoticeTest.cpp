// The whole game headless over a save that had to be repaired: the start screen shows the player
// what happened, in the player's language, and the next start (with a sound save) says nothing.
#include <gtest/gtest.h>

#include "TestLaunch.h"
#include "game/GameApp.h"
#include "localization/LocalizationController.h"
#include "platform/core/Resources.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Label.h"
#include "support/TempDir.h"

namespace Korvex {
namespace {

class StorageNoticeTest : public ::testing::Test {
 protected:
  // Boots the game to its start screen and returns the save notice's text, empty when none shows.
  std::string NoticeAtStart() {
    GameApp app(TestLaunchSettings(data_.Path(), 3));
    app.Boot();
    app.Step(1.0f / 60.0f);
    const Engine::UI::Node* notice = app.Presentation().Layer(Engine::UiLayer::Popups).Find("StorageNotice");
    std::string text;
    if (notice && notice->ActiveInHierarchy()) {
      text = static_cast<const Engine::UI::Label*>(notice->Find("Message"))->Text();
    }
    app.Shutdown();
    return text;
  }

  // The shipped translation of `key`. A game that was shut down keeps no content root or table, so
  // the root is set first.
  static std::string Translated(std::string_view key) {
    Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
    return Tavrin::Localization::LocalizationController::Get(key);
  }

  Testing::TempDir data_;
};

TEST_F(StorageNoticeTest, ARestoredSaveIsToldOnTheStartScreenOnce) {
  EXPECT_EQ(NoticeAtStart(), "") << "a first start has nothing to tell";
  Testing::WriteFile(data_ / "prefs.db", "not a database any more");
  EXPECT_EQ(NoticeAtStart(), Translated("ui.storage.restored"));
  EXPECT_EQ(NoticeAtStart(), "") << "the restored save is sound: nothing more to tell";
}

TEST_F(StorageNoticeTest, ALostSaveIsToldOnTheStartScreen) {
  Testing::WriteFile(data_ / "prefs.db", "not a database");
  EXPECT_EQ(NoticeAtStart(), Translated("ui.storage.lost"));
}

}  // namespace
}  // namespace Korvex
