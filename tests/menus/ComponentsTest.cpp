// The small shared widgets, driven frame by frame on a canvas the presentation lays out.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "MenuFixture.h"
#include "menus/ColorChanger.h"
#include "menus/CurrencyPanel.h"
#include "menus/SlowSlider.h"
#include "menus/ToggleSlider.h"
#include "menus/UIPulseEffectBase.h"
#include "inventory/Currency.h"
#include "platform/core/Time.h"

namespace Source::Scripts::UI {
namespace {

// Drives each widget through its public calls and then lets frames or seconds pass, because
// delays, trailing bars, pulses and layout advance with the loop. Results are read back from the
// widget's own nodes, such as a bar's fill, a caption's text or a laid-out rectangle, or from the
// change events it sends.
class ComponentsTest : public Testing::MenuFixture {
 protected:
  Engine::UI::Node& Layer() { return presentation_->Layer(Engine::UiLayer::Windows); }
};

TEST_F(ComponentsTest, SlowSliderTrailsDownAfterItsDelayAndTakesARiseInOneStep) {
  auto& slider = Layer().AddChild<SlowSlider>();
  // With this delay the checks below fall at 0.4 s (still waiting), 0.7 s (about 0.2 s into the
  // slide) and 2.7 s (arrived).
  slider._delay = 0.5f;
  slider._changeSpeed = 5.0f;
  slider.Init(100.0f);
  // Counts arrivals of the slow bar: it stays 0 through the update, the wait and the slide, and
  // goes up by one when the slow value reaches its target.
  int changed = 0;
  Engine::Subscription s = slider.Changed.Subscribe([&] { ++changed; });

  // The instant bar follows at once. Init's 100 serves as the full value, so 40 fills 40 / 100 =
  // 0.4 of it.
  slider.UpdateValue(40.0f);
  EXPECT_FLOAT_EQ(slider.InstantValue(), 40.0f);
  EXPECT_FLOAT_EQ(slider.InstantBar().fillAmount, 0.4f);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(slider.SlowValue(), 100.0f) << "still waiting";
  Seconds(0.3f);
  EXPECT_LT(slider.SlowValue(), 100.0f);
  EXPECT_GT(slider.SlowValue(), 40.0f);
  EXPECT_EQ(changed, 0);
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(slider.SlowValue(), 40.0f);
  EXPECT_EQ(changed, 1);

  // A rise waits out the same delay but does not slide: at 0.45 s the slow value is still 40, and
  // at 0.55 s it is already the whole 90.
  slider.UpdateValue(90.0f);
  Seconds(0.45f);
  EXPECT_FLOAT_EQ(slider.SlowValue(), 40.0f);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(slider.SlowValue(), 90.0f);
  EXPECT_EQ(changed, 2);
}

TEST_F(ComponentsTest, SlowSliderStartsOverWhenTheValueChangesMidway) {
  auto& slider = Layer().AddChild<SlowSlider>();
  slider._delay = 0.5f;
  slider.Init(100.0f);
  slider.UpdateValue(50.0f);
  Seconds(0.4f);
  // By the end 0.8 s have passed since the first change, more than the 0.5 s delay, but only 0.4 s
  // since this one. If the second change did not restart the wait, the slow value would already
  // have left 100.
  slider.UpdateValue(20.0f);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(slider.SlowValue(), 100.0f) << "the delay began again";
}

TEST_F(ComponentsTest, ToggleSliderAnnouncesEveryChangeAndEachAppearance) {
  auto& toggle = Layer().AddChild<ToggleSlider>("Valiant", "ui.off", "ui.on");
  std::vector<bool> states;
  // Subscribed before the first frame, because the first appearance announces the state too and
  // would otherwise be missed.
  Engine::Subscription s = toggle.StateChanged.Subscribe([&](bool on) { states.push_back(on); });
  Frames(1);
  toggle.SetState(true);
  EXPECT_EQ(toggle.Caption().Text(), "On");
  EXPECT_EQ(toggle.Slider().Handle().color, toggle._onHandleColor);
  toggle.SetState(true);  // no change
  toggle.SetActive(false);
  Frames(2);
  toggle.SetActive(true);
  Frames(1);
  toggle.SetState(false);
  // In order: the first appearance while off, the switch to on, the reappearance still on, and the
  // switch to off. The repeated SetState(true) added nothing.
  EXPECT_EQ(states, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(toggle.Caption().Text(), "Off");
}

// The handle stays inside the switch over the half that names its position, and the caption
// reads in the other half, clear of it; there is no fill to show through. A window read from the
// right moves the switch but not its inside.
TEST_F(ComponentsTest, ToggleSliderHandleKeepsToItsHalfAndTheCaptionToTheOther) {
  using Engine::UI::ReadingOrder;
  auto& window = Layer().AddChild<Engine::UI::Node>("Window");
  window.rect = Engine::UI::RectTransform::Stretch();
  auto& toggle = window.AddChild<ToggleSlider>("AutoAim", "ui.off", "ui.on");
  // At 220 units wide each half is 110, so from the switch's left edge the handle spans 0 to 110
  // when off and 110 to 220 when on.
  toggle.rect = Engine::UI::RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {220, 72});
  // The order matters: between the second and third case only the reading order changes while the
  // switch stays on, so a handle that mirrored with the window would show up there.
  for (const auto& [order, on] : {std::pair{ReadingOrder::LeftToRight, false}, std::pair{ReadingOrder::LeftToRight, true},
                                  std::pair{ReadingOrder::RightToLeft, true}, std::pair{ReadingOrder::RightToLeft, false}}) {
    SCOPED_TRACE(std::string(order == ReadingOrder::RightToLeft ? "right to left, " : "left to right, ") + (on ? "on" : "off"));
    window.readingOrder = order;
    toggle.SetState(on);
    Frames(1);
    const Engine::UI::Rect& whole = toggle.WorldRect();
    const Engine::UI::Rect& handle = toggle.Slider().Handle().WorldRect();
    const Engine::UI::Rect& caption = toggle.Caption().WorldRect();
    const float middle = (whole.min.x + whole.max.x) / 2.0f;
    EXPECT_NEAR(handle.min.x, on ? middle : whole.min.x, 0.01f);
    EXPECT_NEAR(handle.max.x, on ? whole.max.x : middle, 0.01f);
    // The caption may lie on either side of the handle, since its side changes with the state; it
    // only has to end before the handle starts or start after it ends. The 0.01 allows for float
    // rounding.
    EXPECT_TRUE(caption.max.x <= handle.min.x + 0.01f || caption.min.x >= handle.max.x - 0.01f)
        << "caption " << caption.min.x << ".." << caption.max.x << ", handle " << handle.min.x << ".." << handle.max.x;
    EXPECT_FALSE(toggle.Slider().Fill().ActiveSelf());
  }
}

TEST_F(ComponentsTest, PulseShrinksAndGrowsInRealTimeAndStopRestoresTheSize) {
  auto& button = Layer().AddChild<Engine::UI::Button>("Alert");
  button.rect = Engine::UI::RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {200, 100});
  // The pulse is a child of the button and resizes its parent, which is why the size is read from
  // button.rect and not from the pulse.
  auto& pulse = button.AddChild<UIPulseEffectBase>(false);
  pulse.Play();
  Engine::Time::SetTimeScale(0.0f);  // a paused game still pulses
  float smallest = 200.0f;
  // Tracks the minimum over 60 frames, because a single frame could catch any phase. The low point
  // is 90% of the width, 200 * 0.9 = 180, with one unit of slack for frames that step past the
  // exact bottom.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    smallest = std::min(smallest, button.rect.sizeDelta.x);
  }
  EXPECT_NEAR(smallest, 180.0f, 1.0f);
  // Stop may come at any phase, so it has to put back the exact original size; a size kept from
  // mid-pulse would become the base of the next one.
  pulse.Stop();
  EXPECT_EQ(button.rect.sizeDelta, glm::vec2(200.0f, 100.0f));
  // The time scale is global, so it goes back to normal once the paused part is done.
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(ComponentsTest, ColorChangerRecoloursAllButTheExcluded) {
  auto& tab = Layer().AddChild<Engine::UI::Image>("Tab");
  auto& icon = Layer().AddChild<Engine::UI::Image>("Icon");
  auto& caption = Layer().AddChild<Engine::UI::Label>("Caption");
  const glm::vec4 idle(0.2f), selected(0.9f);
  ColorChanger changer;
  changer.Add(tab, {idle, selected});
  changer.Add(icon, {idle, selected});
  // The caption has a colour for state 0 only, so state 1 has to leave it as it is instead of
  // reading past its list.
  changer.Add(caption, {idle});
  // Excluded after it was added, so the exclusion has to be looked up when Change runs. The icon
  // then keeps the white it started with.
  changer.excluded.push_back(&icon);
  changer.Change(1);
  EXPECT_EQ(tab.color, selected);
  EXPECT_EQ(icon.color, glm::vec4(1.0f));
  EXPECT_EQ(caption.style.color, glm::vec4(1.0f)) << "no colour for state 1";
  changer.Change(0);
  EXPECT_EQ(caption.style.color, idle);
}

TEST_F(ComponentsTest, CurrencyPanelShowsEveryBalanceChange) {
  auto& panel = Layer().AddChild<CurrencyPanel>();
  // No frame runs between a balance change and its check, so the panel has to react to the change
  // itself; refreshing once a frame would fail here.
  Inventory::Currency::SetBalance(250);
  EXPECT_EQ(panel.CountText().Text(), "250");
  Inventory::Currency::AddCurrency(50);
  EXPECT_EQ(panel.CountText().Text(), "300");
}

}  // namespace
}  // namespace Source::Scripts::UI
