/*
 * Checks the interface side of localization: views attached to labels and dropdowns write
 * translated text into them, and a row of language buttons sets the current language. A view fills
 * its owner when it starts and again when the controller's language changes. The buttons use the
 * same shared language: pressing one sets it, and the change then updates captions and button
 * looks alike. AttachView leaves a view started, while a view added as a plain child waits for the
 * canvas to lay it out.
 */
#include "localizationviews/LocalizedViews.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "LocalizationFixture.h"
#include "localizationviews/LanguageSettings.h"
#include "localization/LocalizationController.h"
#include "platform/ui/Canvas.h"

namespace {

using namespace Tavrin::Localization;
using namespace Tavrin::Localization::View;
using LocalizationTesting::LocalizationTest;
using ::testing::ElementsAre;

using ViewsTest = LocalizationTest;

// Rich text is turned off on the second label before its view is attached, so finding it on
// afterwards proves that the view sets it. Neither view has arguments to fill in, so {0} is shown
// as it stands in the table.
TEST_F(ViewsTest, LabelsShowTheirKeyAndFollowTheLanguage) {
  Engine::UI::Label plain, rich;
  rich.style.richText = false;
  AttachView<LocalizedText>(plain, "btn.play");
  AttachView<LocalizedRichText>(rich, "fmt.kills");
  EXPECT_EQ(plain.Text(), "Play");
  EXPECT_FALSE(plain.style.richText);
  EXPECT_EQ(rich.Text(), "{0} kills");
  EXPECT_TRUE(rich.style.richText);

  LocalizationController::Language().SetValue("Russian");
  EXPECT_EQ(plain.Text(), "Играть");
  EXPECT_EQ(rich.Text(), "Убийств: {0}");
}

// The view is added with AddChild and not AttachView, so the label keeps its placeholder until a
// layout pass starts the view.
TEST_F(ViewsTest, ViewStartsOnTheFirstLayoutPassThatReachesIt) {
  Engine::UI::Canvas canvas;
  canvas.SetScreenSize({1920.0f, 1080.0f});
  auto& label = canvas.AddChild<Engine::UI::Label>("Caption", "placeholder");
  auto& view = label.AddChild<LocalizedText>("btn.play");
  EXPECT_EQ(label.Text(), "placeholder");
  // Made inactive before the first pass, so that pass has to skip the view; the pass after
  // reactivation starts it.
  label.SetActive(false);
  canvas.Layout();
  EXPECT_FALSE(view.Started());  // inactive objects do not start
  label.SetActive(true);
  canvas.Layout();
  EXPECT_TRUE(view.Started());
  EXPECT_EQ(label.Text(), "Play");
}

// The label owns its view, so freeing the label must also end the view's subscription. A
// subscription left behind would make the last language change write to freed memory.
TEST_F(ViewsTest, DestroyedViewsStopListening) {
  {
    auto label = std::make_unique<Engine::UI::Label>();
    AttachView<LocalizedText>(*label, "btn.play");
    EXPECT_TRUE(LocalizationController::Language().Changed.HasSubscribers());
  }
  EXPECT_FALSE(LocalizationController::Language().Changed.HasSubscribers());
  LocalizationController::Language().SetValue("Russian");  // must not touch the freed label
}

// The view starts although its parent is no label. There is no text to compare: the test holds if
// the start and the language change both go through.
TEST_F(ViewsTest, ViewOutsideALabelShowsNothing) {
  Engine::UI::Node plainNode;
  auto& view = AttachView<LocalizedText>(plainNode, "btn.play");
  EXPECT_TRUE(view.Started());
  LocalizationController::Language().SetValue("Russian");
}

// Keys are matched to options by position. With two keys for three options, the third keeps its
// own text "c".
TEST_F(ViewsTest, DropdownOptionsAndCaptionFollowTheLanguage) {
  Engine::UI::Dropdown dropdown;
  dropdown.SetOptions({"a", "b", "c"});
  // Option 1 is chosen before the view is attached, so the caption has to take the new text of
  // that option and not of the first.
  dropdown.SetValueWithoutNotify(1);
  AttachView<LocalizedDropdown>(dropdown, std::vector<std::string>{"btn.play", "ru.empty"});
  EXPECT_THAT(dropdown.Options(), ElementsAre("Play", "Only English", "c"));
  EXPECT_EQ(dropdown.Caption().Text(), "Only English");

  LocalizationController::Language().SetValue("Russian");
  EXPECT_THAT(dropdown.Options(), ElementsAre("Играть", "Only English", "c"));
  // The choice moves to 0 between two language changes. The next change must read the choice again
  // for the caption, and must leave it at 0.
  dropdown.SetValueWithoutNotify(0);
  LocalizationController::Language().SetValue("English");
  EXPECT_EQ(dropdown.Caption().Text(), "Play");
  EXPECT_EQ(dropdown.Value(), 0);
}

// Keys beyond the last option are ignored; the view does not add options for them.
TEST_F(ViewsTest, DropdownWithMoreKeysThanOptions) {
  Engine::UI::Dropdown dropdown;
  dropdown.SetOptions({"a"});
  AttachView<LocalizedDropdown>(dropdown, std::vector<std::string>{"btn.play", "short", "fmt.kills"});
  EXPECT_THAT(dropdown.Options(), ElementsAre("Play"));
  EXPECT_EQ(dropdown.Caption().Text(), "Play");
}

// Both helpers read the buttons in the order of Flags(), so a position in one list matches the
// same position in the other.
class LanguageButtonsTest : public LocalizationTest {
 protected:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (auto* flag : settings.Flags()) names.push_back(flag->LanguageName());
    return names;
  }
  std::vector<bool> Selected() const {
    std::vector<bool> looks;
    for (auto* flag : settings.Flags()) looks.push_back(flag->LooksSelected());
    return looks;
  }
  // As a member of the derived class it is built after the base constructor's reset and destroyed
  // before the base destructor's reset.
  UI::Options::LanguageSettings settings;
};

// The buttons follow the order of the table's header. The template is hidden, and the grid holds
// one child for each of the three languages. The current language's button cannot be pressed; the
// others can.
TEST_F(LanguageButtonsTest, OneButtonPerLanguageWithTheCurrentSelected) {
  LocalizationController::Language().SetValue("Russian");
  settings.Init();
  EXPECT_FALSE(settings.FlagTemplate().ActiveSelf());
  EXPECT_THAT(Names(), ElementsAre("English", "Russian", "Arabic"));
  EXPECT_THAT(Selected(), ElementsAre(false, true, false));
  EXPECT_EQ(settings.Grid().ChildCount(), 3u);
  for (auto* flag : settings.Flags()) {
    EXPECT_TRUE(flag->ActiveSelf());
    EXPECT_EQ(flag->LanguageText().Text(), flag->LanguageName());
    EXPECT_EQ(flag->Button().IsInteractable(), !flag->LooksSelected());
  }
}

// The click sets the language, and the caption and the buttons have changed by the time Click
// returns, with no layout pass between.
TEST_F(LanguageButtonsTest, PressingAButtonSwitchesEverythingAtOnce) {
  Engine::UI::Label caption;
  AttachView<LocalizedText>(caption, "btn.play");
  settings.Init();
  settings.Flags()[1]->Button().Click();
  EXPECT_EQ(LocalizationController::Language().Value(), "Russian");
  EXPECT_EQ(caption.Text(), "Играть");
  EXPECT_THAT(Selected(), ElementsAre(false, true, false));
  EXPECT_TRUE(settings.Flags()[0]->Button().IsInteractable());
  EXPECT_FALSE(settings.Flags()[1]->Button().IsInteractable());

  settings.Flags()[1]->Button().Click();  // the selected one cannot be pressed
  // SelectFlag changes the language without going through a button click.
  settings.SelectFlag(*settings.Flags()[2]);
  EXPECT_EQ(LocalizationController::Language().Value(), "Arabic");
  EXPECT_THAT(Selected(), ElementsAre(false, false, true));
}

// The language may change without a button (a restored save, the window gallery): the buttons
// follow it instead of keeping the one selected when they were built.
TEST_F(LanguageButtonsTest, TheSelectionFollowsALanguageChangedElsewhere) {
  // The buttons are built while English is current, so the later selection can come only from
  // following the change.
  settings.Init();
  LocalizationController::Language().SetValue("Arabic");
  EXPECT_THAT(Selected(), ElementsAre(false, false, true));
  EXPECT_TRUE(settings.Flags()[0]->Button().IsInteractable());
  EXPECT_FALSE(settings.Flags()[2]->Button().IsInteractable());
}

// A second Init that added to the first would leave 6 buttons; 3 shows that the old ones were
// removed.
TEST_F(LanguageButtonsTest, InitAgainReplacesTheButtons) {
  settings.Init();
  settings.Init();
  EXPECT_EQ(settings.Flags().size(), 3u);
  EXPECT_THAT(Selected(), ElementsAre(true, false, false));
}

// A flag used without the settings panel. Init compares the given name with the current language,
// so the same flag loses its selected look when it is given another name.
TEST_F(LanguageButtonsTest, FlagLooksFollowInit) {
  UI::Options::Flag flag;
  LocalizationController::Language().SetValue("Arabic");
  flag.Init("Arabic");
  EXPECT_TRUE(flag.LooksSelected());
  flag.Init("English");
  EXPECT_FALSE(flag.LooksSelected());
  EXPECT_EQ(LocalizationController::Language().Value(), "Arabic");  // Init never switches
}

}  // namespace
