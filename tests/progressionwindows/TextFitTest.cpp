// Every text of the arsenal and the progression windows fits its box, clear of its neighbours and
// inside its window, in every language the game offers, at the reference screen, a phone's and 4:3:
// the fitted labels shrink long translations down to their floor, and a fault that remains is named
// here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "arsenal/ArsenalWindow.h"
#include "localization/LocalizationCheck.h"
#include "localization/LocalizationController.h"
#include "menus/LayoutCheck.h"
#include "menus/MenuFixture.h"
#include "platform/ui/Font.h"
#include "progressionwindows/MissionWindow.h"
#include "progressionwindows/ProgressionWindows.h"

namespace {

using Source::Scripts::UI::BaseWindow;
using Source::Scripts::UI::Describe;
using Source::Scripts::UI::FindLayoutFaults;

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

  std::shared_ptr<Engine::UI::FontLibrary> fonts_;
};

TEST_F(TextFitTest, EveryWindowInEveryLanguageAtThreeScreenShapes) {
  auto& manager = OpenMenu();
  std::vector<BaseWindow*> windows;
  for (std::string_view name : {"ArsenalWindow", "BattlePassWindow", "DailyTasksWindow", "DailyRewardWindow", "MissionWindow"}) {
    BaseWindow* window = manager.FindWindow(name);
    ASSERT_NE(window, nullptr) << name;
    windows.push_back(window);
  }
  Engine::Render::UiDrawList list;
  for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(2340, 1080), glm::vec2(1440, 1080)}) {
    presentation_->Canvas().SetScreenSize(screen);
    for (std::string_view language : Tavrin::Localization::GameLanguages()) {
      Tavrin::Localization::LocalizationController::Language().SetValue(std::string(language));
      for (BaseWindow* window : windows) {
        manager.ShowWindow(window->Name());
        Frames(1);
        list.Clear();
        presentation_->Canvas().BuildDrawList(list);
        for (const auto& fault : FindLayoutFaults(window->Root(), presentation_->Canvas().WorldRect(), *fonts_,
                                                  presentation_->Canvas().Scale())) {
          ADD_FAILURE() << language << " " << screen.x << ": " << Describe(fault);
        }
        manager.HideWindow(window);
      }
    }
  }
}

}  // namespace
