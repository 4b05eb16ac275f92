// Layout and draw-list building for a menu-sized tree: a window with a header, a tab row, a
// scrolling grid of item cards (image, icon, two labels, a buy button with a price and coin) and
// a footer with sliders and toggles, read from the left or mirrored from the right. Counts
// allocations per frame once warm: the target is none.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollView.h"
#include "support/AllocationCounter.h"

namespace {

using namespace Engine::UI;

// A canvas holding the whole menu tree, built once in the constructor. The benchmarks then lay
// out, draw or send pointer events to the same tree, so building it is not part of the timed
// loops.
struct Menu {
  Canvas canvas;
  int nodes = 0;

  explicit Menu(std::shared_ptr<FontLibrary> fonts, ReadingOrder order = ReadingOrder::Inherit) {
    canvas.SetFonts(std::move(fonts));
    canvas.SetScreenSize({2400, 1080});
    auto& window = canvas.AddChild<Image>("Window", glm::vec4(0.1f, 0.1f, 0.12f, 1.0f));
    window.rect = RectTransform::Stretch(40, 40, 40, 40);
    window.readingOrder = order;
    auto& header = window.AddChild<Label>("Title", "<b>ARSENAL</b>");
    header.rect = RectTransform::Fixed({0.5f, 1}, {0, -20}, {800, 80}, {0.5f, 1});
    header.style.fontSize = 60;
    header.style.align = TextAlign::Center;
    auto& coins = window.AddChild<Label>("Coins", "12 500 <sprite=0>");
    coins.rect = RectTransform::Fixed({1, 1}, {-20, -20}, {400, 60}, {1, 1});
    coins.style.align = TextAlign::Right;
    auto& tabs = window.AddChild<HorizontalLayout>("Tabs");
    // Six tabs of 190 with five gaps of 10 take 1190 of the 1200 width.
    tabs.rect = RectTransform::Fixed({0, 1}, {20, -110}, {1200, 70}, {0, 1});
    tabs.spacing = 10;
    for (const char* name : {"Rifles", "Pistols", "Shotguns", "Snipers", "Knives", "Grenades"}) {
      auto& tab = tabs.AddChild<Button>(name, glm::vec4(0.25f, 0.25f, 0.3f, 1.0f));
      tab.rect.sizeDelta = {190, 70};
      auto& text = tab.AddChild<Label>("Label", name);
      text.rect = RectTransform::Stretch();
      text.style.align = TextAlign::Center;
      text.style.verticalAlign = VerticalAlign::Middle;
    }
    auto& scroll = window.AddChild<ScrollView>("Scroll");
    // The insets clear the neighbours: the footer ends 20 + 120 = 140 above the bottom edge, under
    // the 160 left there, and the tabs end 110 + 70 = 180 below the top, within the 200.
    scroll.rect = RectTransform::Stretch(20, 160, 20, 200);
    auto& grid = scroll.Content().AddChild<GridLayout>("Grid");
    grid.rect = RectTransform::Stretch();
    grid.cellSize = {300, 380};
    grid.spacing = {20, 20};
    grid.columns = 6;
    grid.fitContent = true;
    // 36 cards in 6 columns make 6 rows. Changing either number also means changing the content
    // height set after the loop.
    for (int i = 0; i < 36; ++i) {
      auto& card = grid.AddChild<Image>("Card", glm::vec4(0.18f, 0.18f, 0.22f, 1.0f));
      auto& picture = card.AddChild<Image>("Picture", glm::vec4(0.4f, 0.4f, 0.45f, 1.0f));
      // Card parts stack from the bottom edge: button 10 to 65, name 70 to 110, level bar 120 to
      // 132, picture from 140 up.
      picture.rect = RectTransform::Stretch(10, 140, 10, 10);
      auto& level = card.AddChild<Image>("LevelBar", glm::vec4(0.9f, 0.7f, 0.1f, 1.0f));
      level.rect = RectTransform::Fixed({0, 0}, {10, 120}, {280, 12}, {0, 0});
      level.filled = true;
      // Cycles through 0, 0.25, 0.5, 0.75 and 1, so empty, partial and full bars are all drawn;
      // card 7 gives 2 / 4 = 0.5.
      level.fillAmount = static_cast<float>(i % 5) / 4.0f;
      auto& name = card.AddChild<Label>("Name", "AK-" + std::to_string(i));
      name.rect = RectTransform::Fixed({0, 0}, {10, 70}, {280, 40}, {0, 0});
      auto& buy = card.AddChild<Button>("Buy", glm::vec4(0.2f, 0.6f, 0.25f, 1.0f));
      buy.rect = RectTransform::Fixed({0, 0}, {10, 10}, {280, 55}, {0, 0});
      auto& price = buy.AddChild<Label>("Price", std::to_string(500 * (i + 1)) + " <sprite=0>");
      price.rect = RectTransform::Stretch();
      price.style.align = TextAlign::Center;
      price.style.verticalAlign = VerticalAlign::Middle;
    }
    // With both vertical anchors at the top, the grid hangs from the top edge of the content and
    // its height comes from fitContent instead of the parent.
    grid.rect.anchorMin = {0, 1};
    // Six rows of 380 plus five gaps of 20 need 2380, so 2400 holds them all.
    scroll.Content().rect.sizeDelta.y = 6 * 400;
    auto& footer = window.AddChild<HorizontalLayout>("Footer");
    footer.rect = RectTransform::Fixed({0, 0}, {20, 20}, {1500, 120}, {0, 0});
    footer.spacing = 30;
    for (int i = 0; i < 3; ++i) {
      auto& slider = footer.AddChild<Slider>("Volume");
      slider.SetRange(0, 100);
      // The sliders stand at 0, 30 and 60, and the toggles are on, off, on.
      slider.SetValue(30.0f * static_cast<float>(i));
      auto& toggle = footer.AddChild<Toggle>("Switch", i % 2 == 0);
      toggle.rect.sizeDelta = {80, 80};
    }
    // Taken last, because the count is a snapshot of the finished tree.
    nodes = Count(canvas);
  }

  // Counts the node itself and everything below it, so the canvas is included and a leaf gives 1.
  static int Count(const Node& n) {
    int total = 1;
    for (std::size_t i = 0; i < n.ChildCount(); ++i) total += Count(n.Child(i));
    return total;
  }
};

// Loaded on the first call and shared by every later Menu, so font loading happens once per
// process.
std::shared_ptr<FontLibrary> Fonts() {
  static auto fonts = FontLibrary::Load(std::filesystem::path(KORVEX_CONTENT_DIR) / "Fonts.json", KORVEX_CONTENT_DIR);
  return fonts;
}

void BM_MenuLayoutAndDrawList(benchmark::State& state) {
  Menu menu(Fonts(), state.range(0) ? ReadingOrder::RightToLeft : ReadingOrder::LeftToRight);
  Engine::Render::UiDrawList list;
  // The same list is reused, so buffers that grow during these builds are grown before the count
  // below starts.
  for (int warm = 0; warm < 3; ++warm) {
    list.Clear();
    menu.canvas.BuildDrawList(list);
  }
  const long before = Bench::AllocationCount();
  for (auto _ : state) {
    list.Clear();
    menu.canvas.BuildDrawList(list);
    benchmark::DoNotOptimize(list.Vertices().data());
  }
  state.counters["nodes"] = menu.nodes;
  state.counters["vertices"] = static_cast<double>(list.Vertices().size());
  // At least one iteration is assumed, which keeps the division defined.
  state.counters["allocs_per_frame"] =
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_MenuLayoutAndDrawList)->ArgName("rightToLeft")->Arg(0)->Arg(1);

// The same with one label's text changing every frame (a timer or a coin counter).
void BM_MenuWithChangingLabel(benchmark::State& state) {
  // Uses the default reading order, Inherit, unlike the benchmark above, which sets one
  // explicitly.
  Menu menu(Fonts());
  Engine::Render::UiDrawList list;
  // Looked up by the name given in Menu's constructor, so the two must stay in step; the pointer
  // is used as long as menu lives.
  auto* coins = menu.canvas.FindAs<Label>("Coins");
  int value = 0;
  for (auto _ : state) {
    // The number wraps to 0 at 100000, which keeps the text between one and five digits.
    coins->SetText(std::to_string(++value % 100000) + " <sprite=0>");
    list.Clear();
    menu.canvas.BuildDrawList(list);
    benchmark::DoNotOptimize(list.Vertices().data());
  }
}
BENCHMARK(BM_MenuWithChangingLabel);

void BM_PointerRouting(benchmark::State& state) {
  Menu menu(Fonts());
  // No draw list is built here, so the layout is run once by hand before pointers are routed.
  menu.canvas.Layout();
  for (auto _ : state) {
    // The centre of the 2400 by 1080 screen, inside the scroll area. Each press is released at the
    // same point, so no iteration leaves pointer 0 held down.
    menu.canvas.HandlePointer({0, PointerPhase::Down, {1200, 540}});
    menu.canvas.HandlePointer({0, PointerPhase::Up, {1200, 540}});
  }
}
BENCHMARK(BM_PointerRouting);

}  // namespace
