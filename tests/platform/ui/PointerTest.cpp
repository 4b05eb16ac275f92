#include <gtest/gtest.h>

#include <array>

#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScrollView.h"

namespace Engine::UI {
namespace {

// A canvas at the reference size, so canvas units equal pixels (with y flipped).
class PointerTest : public ::testing::Test {
 protected:
  PointerTest() { canvas.SetScreenSize({1920, 1080}); }

  // Canvas point (y up) to the window pixel the platform would report.
  glm::vec2 Screen(const glm::vec2& canvasPoint) const { return canvas.CanvasToScreen(canvasPoint); }
  bool Send(PointerPhase phase, const glm::vec2& canvasPoint, int id = -1) {
    return canvas.HandlePointer({id, phase, Screen(canvasPoint)});
  }
  void Tap(const glm::vec2& p, int id = -1) {
    Send(PointerPhase::Down, p, id);
    Send(PointerPhase::Up, p, id);
  }
  Button& MakeButton(Node& parent, const char* name, glm::vec2 centre, glm::vec2 size, int& clicks) {
    auto& b = parent.AddChild<Button>(name);
    b.rect = RectTransform::Fixed({0, 0}, centre, size);
    b.subscriptions += b.onClick.Subscribe([&clicks] { ++clicks; });
    return b;
  }

  Canvas canvas;
};

TEST_F(PointerTest, RaycastFindsTheTopmostTarget) {
  auto& back = canvas.AddChild<Image>("Back");
  back.rect = RectTransform::Fixed({0, 0}, {500, 500}, {400, 400});
  auto& front = canvas.AddChild<Image>("Front");
  front.rect = RectTransform::Fixed({0, 0}, {600, 500}, {400, 400});
  auto& label = front.AddChild<Node>("Decoration");  // not a raycast target
  label.rect = RectTransform::Stretch();
  auto& passThrough = canvas.AddChild<Image>("Overlay");
  passThrough.rect = RectTransform::Stretch();
  passThrough.blocksRaycasts = false;
  auto& hidden = canvas.AddChild<Image>("Hidden");
  hidden.rect = RectTransform::Stretch();
  hidden.SetActive(false);
  canvas.Layout();
  EXPECT_EQ(canvas.RaycastAt({650, 500}), &front);  // overlap: the later sibling
  EXPECT_EQ(canvas.RaycastAt({350, 500}), &back);
  EXPECT_EQ(canvas.RaycastAt({1500, 900}), nullptr);
}

TEST_F(PointerTest, ClippingViewportsHideChildrenOutsideThem) {
  auto& view = canvas.AddChild<ScrollView>("View");
  view.rect = RectTransform::Fixed({0, 0}, {500, 500}, {200, 200});  // 400..600
  auto& item = view.Content().AddChild<Image>("Item");
  item.rect = RectTransform::Fixed({0, 1}, {0, 0}, {200, 600}, {0, 1});  // runs below the view
  canvas.Layout();
  EXPECT_EQ(canvas.RaycastAt({500, 450}), &item);
  EXPECT_EQ(canvas.RaycastAt({500, 300}), nullptr);  // part of the item outside the viewport
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  MakeButton(canvas, "A", {300, 300}, {200, 100}, a);
  MakeButton(canvas, "B", {700, 300}, {200, 100}, b);
  canvas.Layout();
  Tap({300, 300});
  EXPECT_EQ(a, 1);
  // Pressed on A, released over B: neither clicks.
  Send(PointerPhase::Down, {300, 300});
  Send(PointerPhase::Move, {700, 300});
  Send(PointerPhase::Up, {700, 300});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  // A cancelled touch never clicks.
  Send(PointerPhase::Down, {700, 300}, 3);
  Send(PointerPhase::Cancel, {700, 300}, 3);
  EXPECT_EQ(b, 0);
  // Clicks on empty canvas are not the UI's.
  EXPECT_FALSE(Send(PointerPhase::Down, {1500, 900}));
}

TEST_F(PointerTest, ButtonShowsItIsPressedOnlyWhileHeld) {
  int clicks = 0;
  Button& button = MakeButton(canvas, "A", {300, 300}, {200, 100}, clicks);
  canvas.Layout();
  Send(PointerPhase::Down, {300, 300});
  EXPECT_TRUE(button.IsPressed());
  EXPECT_TRUE(canvas.IsPointerCaptured(-1));
  Send(PointerPhase::Up, {300, 300});
  EXPECT_FALSE(button.IsPressed());
  EXPECT_FALSE(canvas.IsPointerCaptured(-1));
}

TEST_F(PointerTest, TwoFingersPressTwoButtonsIndependently) {
  int a = 0, b = 0;
  MakeButton(canvas, "A", {300, 300}, {200, 100}, a);
  MakeButton(canvas, "B", {700, 300}, {200, 100}, b);
  canvas.Layout();
  Send(PointerPhase::Down, {300, 300}, 0);
  Send(PointerPhase::Down, {700, 300}, 1);
  Send(PointerPhase::Up, {700, 300}, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a, 0);
  Send(PointerPhase::Up, {300, 300}, 0);
  EXPECT_EQ(a, 1);
}

TEST_F(PointerTest, OpacityGroupsTurnInteractionOff) {
  int clicks = 0;
  auto& group = canvas.AddChild<Node>("Group");
  group.rect = RectTransform::Stretch();
  Button& button = MakeButton(group, "A", {300, 300}, {200, 100}, clicks);
  canvas.Layout();
  group.interactable = false;
  Tap({300, 300});
  EXPECT_EQ(clicks, 0);
  button.Click();  // from code too
  EXPECT_EQ(clicks, 0);
  group.interactable = true;
  group.blocksRaycasts = false;
  Tap({300, 300});
  EXPECT_EQ(clicks, 0);
  group.blocksRaycasts = true;
  Tap({300, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, DragInsideAScrollViewTakesThePressFromTheButton) {
  auto& view = canvas.AddChild<ScrollView>("View");
  view.rect = RectTransform::Fixed({0, 0}, {500, 500}, {400, 400});  // 300..700
  view.Content().rect.sizeDelta.y = 2000;
  int clicks = 0;
  Button& item = MakeButton(view.Content(), "Item", {0, 0}, {400, 100}, clicks);
  item.rect = RectTransform::Fixed({0, 1}, {0, 0}, {400, 100}, {0, 1});  // top of the content
  canvas.Layout();
  // A small wobble under the threshold is still a tap.
  Send(PointerPhase::Down, {500, 650});
  Send(PointerPhase::Move, {503, 654});
  Send(PointerPhase::Up, {503, 654});
  EXPECT_EQ(clicks, 1);
  // A real drag scrolls and cancels the click, even when released over the button.
  Send(PointerPhase::Down, {500, 650});
  Send(PointerPhase::Move, {500, 690});
  EXPECT_FALSE(item.IsPressed());
  Send(PointerPhase::Move, {500, 750});
  canvas.Layout();
  EXPECT_NEAR(view.Content().WorldRect().max.y, 700 + 100, 1e-3f);  // 40 + 60 units of drag
  Send(PointerPhase::Up, {500, 750});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ReadingRightToLeftTheTapHitsTheItemDrawnUnderIt) {
  auto& view = canvas.AddChild<ScrollView>("View");
  view.readingOrder = ReadingOrder::RightToLeft;
  view.rect = RectTransform::Fixed({0, 0}, {500, 500}, {400, 400});  // x 300..700
  view.horizontal = true;
  view.vertical = false;
  view.Content().rect.sizeDelta = {800, 400};
  std::array<int, 8> clicks{};
  for (int i = 0; i < 8; ++i) {
    Button& item = MakeButton(view.Content(), "Item", {0, 0}, {100, 100}, clicks[i]);
    item.rect = RectTransform::Fixed({0, 1}, {100.0f * static_cast<float>(i), 0}, {100, 100}, {0, 1});
  }
  canvas.Layout();
  Tap({650, 650});  // the rightmost column of the view: the first item
  EXPECT_EQ(clicks, (std::array<int, 8>{1, 0, 0, 0, 0, 0, 0, 0}));
  // Dragging the finger to the right brings the later items in from the left.
  Send(PointerPhase::Down, {400, 650});
  Send(PointerPhase::Move, {450, 650});
  Send(PointerPhase::Move, {600, 650});
  Send(PointerPhase::Up, {600, 650});
  canvas.Layout();
  Tap({350, 650});  // 200 units of drag: the leftmost column now shows the sixth item
  EXPECT_EQ(clicks, (std::array<int, 8>{1, 0, 0, 0, 0, 1, 0, 0}));
}

TEST_F(PointerTest, AHandlerMayDestroyItsOwnButton) {
  int clicks = 0;
  Button& button = MakeButton(canvas, "Close", {300, 300}, {200, 100}, clicks);
  button.subscriptions += button.onClick.Subscribe([&button] { button.Destroy(); });
  canvas.Layout();
  Tap({300, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(canvas.Find("Close"), nullptr);
  canvas.Layout();  // frees it
  Tap({300, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, DestroyingAPressedButtonDropsThePress) {
  int clicks = 0;
  Button& button = MakeButton(canvas, "A", {300, 300}, {200, 100}, clicks);
  canvas.Layout();
  Send(PointerPhase::Down, {300, 300});
  button.Destroy();
  canvas.Layout();
  EXPECT_FALSE(canvas.IsPointerCaptured(-1));
  Send(PointerPhase::Up, {300, 300});  // must not reach the freed button
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, SliderFollowsThePointerAndRaisesOnChange) {
  auto& slider = canvas.AddChild<Slider>("Slider");
  slider.rect = RectTransform::Fixed({0, 0}, {600, 100}, {400, 40});  // x 400..800
  slider.SetRange(0, 100);
  std::vector<float> seen;
  slider.subscriptions += slider.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
  canvas.Layout();
  Send(PointerPhase::Down, {700, 100});
  EXPECT_NEAR(slider.Value(), 75.0f, 1e-3f);
  Send(PointerPhase::Move, {500, 100});
  EXPECT_NEAR(slider.Value(), 25.0f, 1e-3f);
  Send(PointerPhase::Move, {300, 100});  // beyond the left end: clamped
  Send(PointerPhase::Up, {300, 100});
  EXPECT_EQ(slider.Value(), 0.0f);
  ASSERT_EQ(seen.size(), 3u);
  canvas.Layout();
  EXPECT_EQ(slider.Fill().ActiveSelf(), false);  // nothing to fill at the minimum
  slider.SetValue(40);
  slider.SetValue(40);  // no change, no event
  EXPECT_EQ(seen.size(), 4u);
  canvas.Layout();
  EXPECT_NEAR(slider.Fill().WorldRect().max.x, 400 + 160, 1e-3f);
  EXPECT_NEAR(slider.Handle().WorldRect().Center().x, 560, 1e-3f);
}

TEST_F(PointerTest, SliderRangeAndWholeNumbers) {
  Slider slider;
  slider.SetRange(10, 20);
  EXPECT_EQ(slider.Value(), 10.0f);  // clamped into the new range
  slider.wholeNumbers = true;
  slider.SetValue(14.6f);
  EXPECT_EQ(slider.Value(), 15.0f);
  EXPECT_NEAR(slider.NormalizedValue(), 0.5f, 1e-5f);
  slider.SetRange(30, 5);  // max below min collapses the range
  EXPECT_EQ(slider.Value(), 30.0f);
  EXPECT_EQ(slider.NormalizedValue(), 0.0f);
}

TEST_F(PointerTest, ToggleFlipsOnClick) {
  auto& toggle = canvas.AddChild<Toggle>("Toggle");
  toggle.rect = RectTransform::Fixed({0, 0}, {100, 100}, {60, 60});
  std::vector<bool> seen;
  toggle.subscriptions += toggle.onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
  canvas.Layout();
  Tap({100, 100});
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(toggle.Checkmark().ActiveSelf());
  Tap({100, 100});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PointerTest, DropdownOpensOverEverythingAndSelects) {
  auto& dropdown = canvas.AddChild<Dropdown>("Language");
  dropdown.rect = RectTransform::Fixed({0, 0}, {400, 800}, {400, 64});  // y 768..832
  auto& later = canvas.AddChild<Image>("Drawn later");
  later.rect = RectTransform::Fixed({0, 0}, {400, 700}, {400, 100});
  dropdown.SetOptions({"English", "Deutsch", "Español"});
  std::vector<int> seen;
  dropdown.subscriptions += dropdown.onValueChanged.Subscribe([&](int v) { seen.push_back(v); });
  canvas.Layout();
  EXPECT_EQ(dropdown.Caption().Text(), "English");
  Tap({400, 800});
  ASSERT_TRUE(dropdown.IsExpanded());
  canvas.Layout();
  Button* third = dropdown.OptionButton(2);
  ASSERT_NE(third, nullptr);
  // The list hangs below the dropdown, over the image added after it.
  const glm::vec2 at = third->WorldRect().Center();
  EXPECT_NEAR(at.y, 768 - 64 * 2.5f, 1e-3f);
  EXPECT_EQ(canvas.RaycastAt(at), third);
  Tap(at);
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.Value(), 2);
  EXPECT_EQ(dropdown.Caption().Text(), "Español");
  EXPECT_EQ(seen, std::vector<int>{2});
  // A click beside the open list closes it without a change.
  Tap({400, 800});
  canvas.Layout();
  Tap({1500, 200});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(seen.size(), 1u);
  canvas.Layout();
  EXPECT_EQ(canvas.RaycastAt({1500, 200}), nullptr);  // the blocker is gone
}

TEST_F(PointerTest, DropdownOptionsReplaceAndClamp) {
  Dropdown dropdown;
  dropdown.SetOptions({"a", "b", "c"});
  dropdown.SetValue(2);
  dropdown.SetOptions({"x", "y"});  // selection clamps silently
  EXPECT_EQ(dropdown.Value(), 1);
  EXPECT_EQ(dropdown.Caption().Text(), "y");
  dropdown.SetValue(-5);
  EXPECT_EQ(dropdown.Value(), 0);
  dropdown.SetOptions({});
  EXPECT_EQ(dropdown.Value(), 0);
  EXPECT_EQ(dropdown.Caption().Text(), "");
}

TEST_F(PointerTest, DropdownDestroyedWhileOpenLeavesAClosableList) {
  auto& dropdown = canvas.AddChild<Dropdown>("D");
  dropdown.rect = RectTransform::Fixed({0, 0}, {400, 800}, {400, 64});
  dropdown.SetOptions({"a", "b"});
  canvas.Layout();
  dropdown.Show();
  dropdown.Destroy();
  canvas.Layout();
  Tap({1500, 200});  // the orphaned list closes itself instead of blocking the screen
  canvas.Layout();
  EXPECT_EQ(canvas.RaycastAt({1500, 200}), nullptr);
}

}  // namespace
}  // namespace Engine::UI
