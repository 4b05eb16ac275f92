/*
 * Drives the start scene's components and checks that the screen's UI nodes follow them. Bar, view
 * and popup changes reach the nodes through Sync, so the tests step frames or call Show, then
 * Sync, then read labels, bar value and visibility. The popup's texts are different: they follow a
 * language switch with no further Sync. Presses travel from the canvas to the popup's button and
 * end in the component's shopLink callback.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "localization/LocalizationCheck.h"
#include "localization/LocalizationController.h"
#include "menus/LayoutCheck.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Font.h"
#include "startupscreen/StartupScreen.h"
#include "support/EngineFixture.h"

namespace Source::Scripts::Startup {
namespace {

using Tavrin::Localization::LocalizationController;

// The start scene's components as the scene builds them, without the controller (whose steps
// would bring the services up).
class StartupScreenTest : public Testing::EngineFixture {
 protected:
  // The base fixture is constructed first, so a fresh world already exists when these objects are
  // created. The popup object starts inactive; tests that need it on screen call Show.
  StartupScreenTest() {
    Engine::GameObject& screen = Engine::GameObject::Create("StartScreen");
    view_ = &screen.AddComponent<StartupView>();
    bar_ = &Engine::GameObject::Create("ProgressBar", &screen.transform()).AddComponent<StartupBar>();
    popupObject_ = &Engine::GameObject::Create("UpdatePopup", &screen.transform());
    popup_ = &popupObject_->AddComponent<UpdatePopup>();
    popupObject_->SetActive(false);
  }

  Engine::UI::Canvas canvas_;
  StartupView* view_ = nullptr;
  StartupBar* bar_ = nullptr;
  Engine::GameObject* popupObject_ = nullptr;
  UpdatePopup* popup_ = nullptr;
};

TEST_F(StartupScreenTest, MirrorsTheBarAndTheLabels) {
  StartupScreen screen(canvas_);
  view_->Init();
  bar_->Setup(0, 100);
  bar_->Process(10);
  Frames(2);
  bar_->Process(30);  // from 10 to 30 over 1/3 s
  // Six frames of 1/60 s make 0.1 s, well short of the 1/3 s run, so the value synced next must
  // lie strictly between 10 and 30.
  Frames(6);
  screen.Sync();
  EXPECT_EQ(screen.Title().Text(), "30/100");
  EXPECT_EQ(screen.ProgressBar().MaxValue(), 100.0f);
  const float midway = screen.ProgressBar().Value();
  EXPECT_GT(midway, 10.0f);
  EXPECT_LT(midway, 30.0f);
  // A further second outlasts the rest of the run, so the bar has to stop exactly on 30.
  Seconds(1.0f);
  screen.Sync();
  EXPECT_EQ(screen.ProgressBar().Value(), 30.0f);
  EXPECT_EQ(screen.Version().Text(), view_->VersionLabel().text);
  EXPECT_NE(screen.Copyright().Text().find(std::to_string(Engine::Clock::Now().Year())), std::string::npos);
  EXPECT_EQ(screen.TestLabel().ActiveSelf(), view_->TestLabel().active);
  EXPECT_EQ(screen.DebugLabel().ActiveSelf(), view_->DebugLabel().active);
  EXPECT_FALSE(screen.UpdatePopupPanel().ActiveSelf());
}

TEST_F(StartupScreenTest, TheUpdatePopupShowsAndItsButtonAsksForTheStoreLink) {
  StartupScreen screen(canvas_);
  int asked = 0;
  popup_->shopLink = [&asked] {
    ++asked;
    return std::string("not a link");  // refused by the opener: nothing is launched
  };
  popup_->Show();
  screen.Sync();
  ASSERT_TRUE(screen.UpdatePopupPanel().ActiveSelf());
  // Layout has to run before the raycast and before WorldRect is read, since both work on computed
  // rectangles.
  canvas_.Layout();
  // The popup swallows presses everywhere; its button is the only thing that reacts.
  EXPECT_EQ(canvas_.RaycastAt({100, 100}), &screen.UpdatePopupPanel());
  const glm::vec2 at = canvas_.CanvasToScreen(screen.UpdateButton().WorldRect().Center());
  Engine::LogCapture log;
  // Down and Up carry the same pointer id and the same point, which makes the pair one click.
  canvas_.HandlePointer({-1, Engine::UI::PointerPhase::Down, at});
  canvas_.HandlePointer({-1, Engine::UI::PointerPhase::Up, at});
  EXPECT_EQ(asked, 1);
}

TEST_F(StartupScreenTest, TheUpdatePopupSpeaksThePlayersLanguage) {
  StartupScreen screen(canvas_);
  const struct {
    const char* node;
    const char* key;
  } texts[] = {{"Header", "ui.update.title"}, {"Message", "ui.update.text"}, {"Label", "ui.update.button"}};
  for (const char* language : {"English", "German"}) {
    LocalizationController::Language().SetValue(language);
    for (const auto& t : texts) {
      const auto* label = screen.UpdatePopupPanel().FindAs<Engine::UI::Label>(t.node);
      ASSERT_NE(label, nullptr) << t.node;
      EXPECT_EQ(label->Text(), LocalizationController::Get(t.key)) << language << " " << t.node;
      EXPECT_NE(label->Text(), t.key) << "the key has a translation";
    }
  }
  // German comes last in the loop and is still selected here. The loop compares the label with the
  // same lookup that fills it; this line pins the result to a literal word.
  EXPECT_EQ(screen.UpdatePopupPanel().FindAs<Engine::UI::Label>("Label")->Text(), "Aktualisieren");
}

TEST_F(StartupScreenTest, TheUpdatePopupReadsWholeInEveryLanguage) {
  std::string error;
  auto fonts = Engine::UI::FontLibrary::Load(std::filesystem::path(KORVEX_CONTENT_DIR) / "Fonts.json", KORVEX_CONTENT_DIR, &error);
  ASSERT_NE(fonts, nullptr) << error;
  canvas_.SetFonts(fonts);
  StartupScreen screen(canvas_);
  popup_->Show();
  screen.Sync();
  for (std::string_view language : Tavrin::Localization::GameLanguages()) {
    LocalizationController::Language().SetValue(std::string(language));
    // Text lengths change with the language, so the rectangles are computed again before faults
    // are searched for.
    canvas_.Layout();
    for (const auto& fault : UI::FindLayoutFaults(screen.UpdatePopupPanel(), canvas_.WorldRect(), *fonts, canvas_.Scale())) {
      ADD_FAILURE() << language << ": " << UI::Describe(fault);
    }
  }
}

TEST_F(StartupScreenTest, HidesWhenTheStartSceneIsGone) {
  StartupScreen screen(canvas_);
  screen.Sync();
  EXPECT_TRUE(screen.Root().ActiveSelf());
  // The object is gone as soon as this returns, so the next Sync already finds no start scene. The
  // fixture's view_, bar_ and popup_ point to destroyed components from here on and must not be
  // used.
  Engine::World::Current().DestroyImmediate(*Engine::GameObject::Find("StartScreen"));
  screen.Sync();
  EXPECT_FALSE(screen.Root().ActiveSelf());
  canvas_.Layout();
  screen.UpdateButton().Click();  // a stale popup reference is never followed
}

}  // namespace
}  // namespace Source::Scripts::Startup
