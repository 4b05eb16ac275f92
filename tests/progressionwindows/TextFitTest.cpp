// Every text of the arsenal and the progression windows fits its box in every language the game
// offers, at the reference screen and at a phone's: the fitted labels shrink long translations down
// to their floor, and a text that still does not fit is named here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arsenal/ArsenalWindow.h"
#include "localization/LocalizationCheck.h"
#include "localization/LocalizationController.h"
#include "menus/MenuFixture.h"
#include "menus/MenuLook.h"
#include "platform/ui/Font.h"
#include "progressionwindows/MissionWindow.h"
#include "progressionwindows/ProgressionWindows.h"

namespace {

using Source::Scripts::UI::BaseWindow;
using Source::Scripts::UI::Look::FittedLabel;

class TextFitTest : public Testing::MenuFixture {
 protected:
  TextFitTest() {
    UsePlainBottomWithRewardPopups();
    Source::Scripts::UI::Windows::Arsenal::RegisterArsenalWindow();
    Source::Scripts::UI::Windows::RegisterProgressionWindows();
    std::string error;
    fonts_ = Engine::UI::FontLibrary::Load(std::filesystem::path(KORVEX_CONTENT_DIR) / "Fonts.json", KORVEX_CONTENT_DIR, &error);
    EXPECT_NE(fonts_, nullptr) << error;
    presentation_->Canvas().SetFonts(fonts_);
  }

  static void Overflowing(const Engine::UI::Node& node, const std::string& path, std::vector<std::string>& out) {
    if (!node.ActiveSelf()) return;
    const std::string here = path + "/" + node.Name();
    if (const auto* label = dynamic_cast<const FittedLabel*>(&node); label && label->Overflows()) {
      out.push_back(here + " \"" + label->Text() + "\"");
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Overflowing(node.Child(i), here, out);
  }

  std::shared_ptr<Engine::UI::FontLibrary> fonts_;
};

TEST_F(TextFitTest, EveryWindowInEveryLanguageAtTwoScreenShapes) {
  auto& manager = OpenMenu();
  std::vector<BaseWindow*> windows;
  for (std::string_view name : {"ArsenalWindow", "BattlePassWindow", "DailyTasksWindow", "DailyRewardWindow", "MissionWindow"}) {
    BaseWindow* window = manager.FindWindow(name);
    ASSERT_NE(window, nullptr) << name;
    windows.push_back(window);
  }
  Engine::Render::UiDrawList list;
  for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(2340, 1080)}) {
    presentation_->Canvas().SetScreenSize(screen);
    for (std::string_view language : Tavrin::Localization::GameLanguages()) {
      Tavrin::Localization::LocalizationController::Language().SetValue(std::string(language));
      for (BaseWindow* window : windows) {
        manager.ShowWindow(window->Name());
        Frames(1);
        list.Clear();
        presentation_->Canvas().BuildDrawList(list);
        std::vector<std::string> overflowing;
        Overflowing(window->Root(), "", overflowing);
        for (const std::string& text : overflowing) ADD_FAILURE() << language << " " << screen.x << ": " << text;
        manager.HideWindow(window);
      }
    }
  }
}

}  // namespace
