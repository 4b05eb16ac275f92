// The save notice: shown in the player's language while one is pending, gone for good once closed.
#include <gtest/gtest.h>

#include "localization/LocalizationController.h"
#include "persistence/StorageNotice.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Canvas.h"
#include "startupscreen/StorageNoticePanel.h"
#include "support/EngineFixture.h"

namespace Source::Scripts::Startup {
namespace {

using DataStorage::StorageNotice;
using DataStorage::StorageNoticeKind;
using Tavrin::Localization::LocalizationController;

// StorageNotice is reached through static calls, so a posted notice is not tied to one panel; the
// fixture only supplies the canvas that panels are built on.
class StorageNoticePanelTest : public Testing::EngineFixture {
 protected:
  // Runs a canvas pass for its side effects and throws the draw list away. A notice posted while a
  // panel exists is expected to be visible after this pass.
  void Layout() {
    Engine::Render::UiDrawList list;
    canvas_.BuildDrawList(list);
  }
  Engine::UI::Canvas canvas_;
};

TEST_F(StorageNoticePanelTest, ShowsEachNoticeLocalizedUntilClosed) {
  StorageNoticePanel panel(canvas_);
  EXPECT_FALSE(panel.Root().ActiveSelf()) << "nothing to tell";
  const struct {
    StorageNoticeKind kind;
    const char* key;
  } cases[] = {{StorageNoticeKind::Restored, "ui.storage.restored"},
               {StorageNoticeKind::Lost, "ui.storage.lost"},
               {StorageNoticeKind::Unavailable, "ui.storage.unavailable"}};
  // One panel serves all three cases, so each round also shows that closing the previous notice
  // left the panel able to open again.
  for (const auto& c : cases) {
    StorageNotice::Post(c.kind);
    Layout();
    ASSERT_TRUE(panel.Root().ActiveSelf()) << c.key;
    EXPECT_EQ(panel.Message().Text(), LocalizationController::Get(c.key));
    EXPECT_NE(panel.Message().Text(), c.key) << "the key has a translation";
    panel.CloseButton().Click();
    EXPECT_FALSE(panel.Root().ActiveSelf()) << c.key;
    EXPECT_EQ(StorageNotice::Pending(), StorageNoticeKind::None);
  }
}

TEST_F(StorageNoticePanelTest, FollowsTheLanguageAndIsNotShownAgainOnceClosed) {
  // Posted before any panel exists, so the panel built below has to pick up a notice that is
  // already pending.
  StorageNotice::Post(StorageNoticeKind::Lost);
  {
    // The inner scope destroys this panel before the next one is built on the same canvas.
    StorageNoticePanel panel(canvas_);
    Layout();
    // The language changes while the message is showing, and no layout pass follows, so the text
    // has to be current without one.
    LocalizationController::Language().SetValue("Russian");
    EXPECT_EQ(panel.Message().Text(), LocalizationController::Get("ui.storage.lost"));
    EXPECT_NE(panel.Message().Text().find("прогресс"), std::string::npos) << panel.Message().Text();
    panel.CloseButton().Click();
  }
  // The next screen that could show it (the main menu's) finds nothing left to say.
  StorageNoticePanel next(canvas_);
  EXPECT_FALSE(next.Root().ActiveSelf());
}

}  // namespace
}  // namespace Source::Scripts::Startup
