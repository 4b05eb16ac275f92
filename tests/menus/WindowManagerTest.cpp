/*
 * Drives the menu's window stack through the fixture: a bottom window that stays underneath,
 * ordinary windows that cover what is below them, and a confirmation dialog that does not.
 * Templates are registered in the fixture's constructor, because OpenMenu builds the windows from
 * them; a test that needs another template adds it before opening. After that, tests show and hide
 * windows through the manager, the back key or a click, and read the result from the stack, the
 * visibility flags and the events.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menus/ConfirmWindow.h"
#include "platform/core/Log.h"

namespace Source::Scripts::UI {
namespace {

using Testing::BottomWindow;
using Testing::FirstWindow;
using Testing::SecondWindow;

class WindowManagerTest : public Testing::MenuFixture {
 protected:
  WindowManagerTest() {
    WindowTemplates::Add<BottomWindow>();
    WindowTemplates::Add<FirstWindow>();
    WindowTemplates::Add<SecondWindow>();
    WindowTemplates::Add<ConfirmWindow>();
    // The callback counts its own runs, so a test can tell that the bottom window was announced
    // exactly once.
    WindowTemplates::SetBottomWindow("Bottom", [this] { ++afterBottom_; });
  }
  int afterBottom_ = 0;
};

TEST_F(WindowManagerTest, TheMenuSceneStartsWithTheBottomWindowAloneOnTheStack) {
  WindowManager& manager = OpenMenu();
  ASSERT_EQ(manager.ShownWindows().size(), 1u);
  EXPECT_EQ(manager.TopWindow()->Name(), "Bottom");
  EXPECT_TRUE(manager.TopWindow()->IsVisible());
  EXPECT_EQ(afterBottom_, 1);
  // Every other window was built once and waits hidden.
  auto* first = manager.GetWindowByType<FirstWindow>();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->IsShown());
  EXPECT_FALSE(first->Root().ActiveSelf());
}

TEST_F(WindowManagerTest, HidingAWindowFromTheMiddleKeepsTheTopVisible) {
  WindowManager& manager = OpenMenu();
  auto* first = manager.ShowWindow<FirstWindow>();
  auto* second = manager.ShowWindow<SecondWindow>();
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->IsVisible()) << "covered by the second";
  // Root follows membership of the stack and Content follows visibility, so a covered window keeps
  // its root active while its content is switched off.
  EXPECT_FALSE(first->Content().ActiveSelf());
  EXPECT_TRUE(first->Root().ActiveSelf()) << "still on the stack";

  // The stack goes from Bottom, First, Second to Bottom, Second: the window above closes the gap
  // and keeps its place on top.
  manager.HideWindow(first);
  EXPECT_EQ(manager.TopWindow(), second);
  EXPECT_TRUE(second->IsVisible());
  EXPECT_FALSE(first->IsShown());
  EXPECT_EQ(first->hides, 1);
  ASSERT_EQ(manager.ShownWindows().size(), 2u);
  EXPECT_EQ(manager.ShownWindows()[0]->Name(), "Bottom");

  manager.HideWindow(second);
  EXPECT_TRUE(manager.TopWindow()->IsVisible()) << "the bottom window is uncovered";
  manager.HideWindow(second);  // not shown any more: nothing happens
  EXPECT_EQ(second->hides, 1);
}

TEST_F(WindowManagerTest, RefusedRequestsAreLoggedAndLeaveTheStackAlone) {
  WindowManager& manager = OpenMenu();
  manager.ShowWindow<FirstWindow>();
  // Capturing starts after the accepted request, so the messages found below come from the refused
  // ones.
  Engine::LogCapture log;
  EXPECT_EQ(manager.ShowWindow<FirstWindow>(), nullptr);
  EXPECT_TRUE(log.Contains("This window is already shown: First"));
  EXPECT_EQ(manager.ShowWindow("Missing"), nullptr);
  EXPECT_TRUE(log.Contains("This window is null: Missing"));
  EXPECT_EQ(manager.GetWindowByType(std::type_index(typeid(int))), nullptr);
  EXPECT_TRUE(log.Contains("This window type is not registered: "));
  // Bottom and First are still the whole stack, and First has counted one show, so the refused
  // request did not run its show step again.
  EXPECT_EQ(manager.ShownWindows().size(), 2u);
  EXPECT_EQ(manager.GetWindowByType<FirstWindow>()->shows, 1);
}

TEST_F(WindowManagerTest, ASecondTemplateOfTheSameClassIsDropped) {
  WindowTemplates::Add<FirstWindow>();
  // The capture has to exist before OpenMenu, since the duplicate is noticed while the windows are
  // being built.
  Engine::LogCapture log;
  WindowManager& manager = OpenMenu();
  EXPECT_TRUE(log.Contains("This window type is already registered: "));
  EXPECT_EQ(manager.Windows().size(), 4u);
  // Counting the canvas children as well as the list shows that the dropped template left no stray
  // root behind.
  EXPECT_EQ(manager.Windows()[1]->Root().Parent()->ChildCount(), 4u) << "one root per window on the canvas";
}

TEST_F(WindowManagerTest, TheConfirmationOpensOverTheTopWindowWithoutCoveringIt) {
  WindowManager& manager = OpenMenu();
  auto* first = manager.ShowWindow<FirstWindow>();
  int yes = 0, no = 0;
  ConfirmWindow::ShowWindow("Sure?", [&] { ++yes; }, [&] { ++no; });
  auto* confirm = manager.GetWindowByType<ConfirmWindow>();
  ASSERT_EQ(manager.TopWindow(), confirm);
  // Unlike SecondWindow, the dialog leaves the window beneath it visible.
  EXPECT_TRUE(first->IsVisible());
  EXPECT_EQ(confirm->HeaderText(), "Sure?");
  Frames(1);  // lays the dialog out

  ASSERT_TRUE(Click(confirm->NoButton()));
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(manager.TopWindow(), first);

  // This overload takes no header. The same dialog object is used again, so the default text must
  // replace the earlier "Sure?".
  ConfirmWindow::ShowWindow([&] { ++yes; }, {});
  EXPECT_EQ(confirm->HeaderText(), "Are you sure?");
  Frames(1);
  ASSERT_TRUE(Click(confirm->YesButton()));
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(confirm->IsShown());
}

TEST_F(WindowManagerTest, TheBackKeyHidesTheTopWindowWhenItAllowsIt) {
  WindowManager& manager = OpenMenu();
  auto* first = manager.ShowWindow<FirstWindow>();
  auto* second = manager.ShowWindow<SecondWindow>();
  second->IsCanHideWindow = false;
  PressBack();
  EXPECT_EQ(manager.TopWindow(), second);

  second->IsCanHideWindow = true;
  bool advertPlaying = true;
  // The query captures the local by reference, so changing advertPlaying below changes its answer
  // without setting a new query.
  WindowManager::SetRewardedAdvertPlayingQuery([&] { return advertPlaying; });
  PressBack();
  EXPECT_EQ(manager.TopWindow(), second) << "an advert covers the game";

  advertPlaying = false;
  PressBack();
  EXPECT_EQ(manager.TopWindow(), first);
  PressBack();
  EXPECT_EQ(manager.TopWindow()->Name(), "Bottom");
}

TEST_F(WindowManagerTest, VisibilityEventsFollowTheTop) {
  WindowManager& manager = OpenMenu();
  std::vector<std::string> seen;
  Engine::SubscriptionBag bag;
  // Subscribing after OpenMenu keeps the bottom window's first appearance out of the list. The bag
  // holds the subscriptions for the rest of the test.
  bag += manager.OnSomeWindowVisible.Subscribe([&](BaseWindow& w) { seen.push_back("+" + std::string(w.Name())); });
  bag += manager.OnSomeWindowHide.Subscribe([&](BaseWindow& w) { seen.push_back("-" + std::string(w.Name())); });
  manager.ShowWindow<FirstWindow>();
  manager.HideWindow(std::type_index(typeid(FirstWindow)));
  // There is no "-Bottom" when First covers it: the hide event reports leaving the stack, not
  // being covered. On the way back, First is reported hidden before Bottom is reported visible.
  EXPECT_EQ(seen, (std::vector<std::string>{"+First", "-First", "+Bottom"}));
}

TEST_F(WindowManagerTest, AButtonOfTheTopWindowTakesThePointer) {
  WindowManager& manager = OpenMenu();
  auto* first = manager.ShowWindow<FirstWindow>();
  int clicks = 0;
  Engine::Subscription s = first->button->onClick.Subscribe([&] { ++clicks; });
  // The button needs a laid-out position before a click can hit it.
  Frames(1);
  ASSERT_TRUE(Click(*first->button));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Source::Scripts::UI
