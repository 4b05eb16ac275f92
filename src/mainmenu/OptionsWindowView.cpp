/*
 * Lays out setting rows, a language grid and the buttons, and ties them to a settings state that
 * holds the values. Build makes the controls first, then the state, copies the state into the
 * controls, and only then subscribes to their changes. From there a moved slider or switch goes to
 * the state's handler, while Reset works the other way and refreshes the controls from the state.
 * The handlers use the state unchecked, so they rely on Build having created it.
 */
#include "mainmenu/OptionsWindowView.h"

#include <cstdio>

#include "localization/LocalizationController.h"
#include "mainmenu/TouchLayoutWindow.h"
#include "menus/WindowManager.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;
namespace Palette = Look::Palette;
namespace Spacing = Look::Spacing;

namespace {

// Seven rows and the controls button fit the panel on a phone's screen (978 units high).
constexpr float kRowHeight = 76.0f;
// Caption and control widths add up to 760 units. The slider rows, the switches and the controls
// button are all measured from this sum, so changing one width moves them together.
constexpr float kCaptionWidth = 480.0f;
constexpr float kControlWidth = 280.0f;

std::string NumberText(float value, bool percent) {
  char text[16];
  // The cast cuts off the fraction, so adding 0.5 first rounds to the nearest percent: 0.996 gives
  // 100.1 and shows 100%, not 99%. This holds for values from zero up.
  if (percent) std::snprintf(text, sizeof text, "%d%%", static_cast<int>(value * 100.0f + 0.5f));
  else std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

// A switch sits at the right end of the sliders' column, so its caption may use the width before it.
constexpr float kSwitchWidth = 250.0f;
// Comes to 480 + 280 - 250 - 24 = 486. The switch starts at 510, which leaves 24 units between
// caption and switch.
constexpr float kSwitchCaptionWidth = kCaptionWidth + kControlWidth - kSwitchWidth - 24.0f;

// Captions keep a gap before the control beside them (a slider's knob rests at its left end).
Node& AddRow(Node& parent, std::string name, std::string_view key, float y,
             float captionWidth = kCaptionWidth - Spacing::Medium) {
  auto& row = parent.AddChild<Node>(std::move(name));
  // The 160 units beyond caption and control make room for the value text that AddSliderRow puts
  // to the right of its slider.
  row.rect = RectTransform::Fixed({0, 1}, {Spacing::Large, y}, {kCaptionWidth + kControlWidth + 160, kRowHeight}, {0, 1});
  Look::AddText(row, "Caption", RectTransform::Fixed({0, 0.5f}, {0, 0}, {captionWidth, kRowHeight}, {0, 0.5f}),
                Look::TypeScale::Body, Palette::Text, key, TextAlign::Left);
  return row;
}

}  // namespace

void OptionsWindowView::Build(Node& content) {
  auto& close = Look::AddFullScreenFrame(content, "ui.options");
  close.subscriptions += close.onClick.Subscribe([this] { Hide(); });
  auto& panel = Look::AddPanel(content, "Panel", RectTransform::Stretch(Spacing::Large, Spacing::Large, Spacing::Large, 150));

  // Rows hang from the panel's top, so y is negative and each row lies one kRowHeight lower than
  // the one before. The SliderRow results go into members because Follow keeps references to them.
  volume_ = AddSliderRow(panel, "Volume", "ui.options.volume", -Spacing::Large, true);
  music_ = AddSliderRow(panel, "Music", "ui.options.music", -Spacing::Large - kRowHeight, true);
  musicRow_ = music_.slider->Parent();
  sensitivity_ = AddSliderRow(panel, "Sensitivity", "ui.options.sensitivity", -Spacing::Large - 2 * kRowHeight, false);
  aimSensitivity_ = AddSliderRow(panel, "AimSensitivity", "ui.options.aimsensitivity", -Spacing::Large - 3 * kRowHeight, false);
  autoAim_ = &AddSwitchRow(panel, "AutoAim", "ui.options.autoaim", -Spacing::Large - 4 * kRowHeight);
  autoShoot_ = &AddSwitchRow(panel, "AutoShoot", "ui.options.autoshoot", -Spacing::Large - 5 * kRowHeight);
  fireMarker_ = &AddSwitchRow(panel, "FireMarker", "ui.options.firemarker", -Spacing::Large - 6 * kRowHeight);

  // Three columns of language buttons keep the grid clear of the buttons below it and, on a 4:3
  // screen, of the sliders' values beside it.
  const glm::vec2 cell{190.0f, 80.0f};
  // Room for four rows of three buttons: 570 wide and 320 high, plus the gaps between them.
  const glm::vec2 area{3 * cell.x + 2 * Spacing::Small, 4 * cell.y + 3 * Spacing::Small};
  auto& languageArea = panel.AddChild<Node>("Languages");
  // Starts 70 units below the top of the caption, which is 60 high, so a gap of 10 stays between
  // them.
  languageArea.rect = RectTransform::Fixed({1, 1}, {-Spacing::Large, -Spacing::Large - 70}, area, {1, 1});
  Look::AddText(panel, "LanguageCaption", RectTransform::Fixed({1, 1}, {-Spacing::Large, -Spacing::Large}, {area.x, 60}, {1, 1}),
                Look::TypeScale::Body, Palette::TextDim, "ui.options.language");
  languages_ = &languageArea.AddChild<::UI::Options::LanguageSettings>();
  languages_->Grid().spacing = {Spacing::Small, Spacing::Small};
  languages_->Grid().columns = 3;
  languages_->Grid().cellSize = cell;
  languages_->FlagTemplate().rect.sizeDelta = cell;

  // Stays empty until the state exists and supplies its version text further down.
  version_ = &Look::AddText(panel, "Version", RectTransform::Fixed({0, 0}, {Spacing::Large, Spacing::Small}, {700, 40}, {0, 0}),
                            Look::TypeScale::Caption, Palette::TextDim, {}, TextAlign::Left);
  BuildButtons(panel);

  Settings::OptionsWindow::Hooks hooks;
  // This hook uses languages_, so the language area has to be built before the state receives the
  // hooks. Init runs before the loop because the loop styles the flags that exist at that moment.
  hooks.buildLanguageButtons = [this] {
    languages_->Init();
    for (::UI::Options::Flag* flag : languages_->Flags()) flag->LanguageText().style.fontSize = Look::TypeScale::Caption;
  };
  hooks.hasBackgroundMusic = [] { return true; };  // the menu's music player always exists
  hooks.close = [this] { Hide(); };
  state_.emplace(std::move(hooks));
  // Create comes before the state's version text and values are read for the controls.
  state_->Create();
  version_->SetText(state_->versionText);
  // Runs before the handlers are attached, so this first fill cannot come back to the state as a
  // change made by the player.
  ShowState();

  Follow(volume_, &Settings::OptionsWindow::OnVolumeChanged);
  Follow(music_, &Settings::OptionsWindow::OnBackgroundVolumeChanged);
  Follow(sensitivity_, &Settings::OptionsWindow::OnSensitivityChanged);
  Follow(aimSensitivity_, &Settings::OptionsWindow::OnAimSensitivityChanged);
  autoAim_->subscriptions += autoAim_->StateChanged.Subscribe([this](bool on) { state_->OnAutoAimChanged(on); });
  autoShoot_->subscriptions += autoShoot_->StateChanged.Subscribe([this](bool on) { state_->OnAutoShootChanged(on); });
  fireMarker_->subscriptions += fireMarker_->StateChanged.Subscribe([this](bool on) { state_->OnFireMarkerChanged(on); });
}

void OptionsWindowView::BuildButtons(Node& panel) {
  const glm::vec2 size = Look::Sizes::WideButton;
  apply_ = &Look::AddButton(panel, "ApplyButton", RectTransform::Fixed({1, 0}, {-Spacing::Large, Spacing::Large}, size, {1, 0}),
                            Look::ButtonKind::Primary, "ui.apply");
  // Moved left by the width of the apply button and one gap, so the two stand side by side in the
  // bottom right corner.
  reset_ = &Look::AddButton(panel, "ResetButton",
                            RectTransform::Fixed({1, 0}, {-Spacing::Large - size.x - Spacing::Medium, Spacing::Large}, size, {1, 0}),
                            Look::ButtonKind::Normal, "ui.reset");
  // Sits under the last row: seven rows of 76 units put it 532 units, plus a gap, below the top of
  // the first row. An added row has to raise the factor 7.
  controls_ = &Look::AddButton(panel, "ControlsButton",
                               RectTransform::Fixed({0, 1}, {Spacing::Large, -Spacing::Large - 7 * kRowHeight - Spacing::Medium},
                                                    {kCaptionWidth + kControlWidth, size.y}, {0, 1}),
                               Look::ButtonKind::Normal, "ui.options.controls");
  // The handler does not hide the window itself; the state can do that through the close hook it
  // got in Build.
  apply_->subscriptions += apply_->onClick.Subscribe([this] { state_->Apply(); });
  reset_->subscriptions += reset_->onClick.Subscribe([this] {
    state_->Reset();
    // ShowState moves the sliders without notifying, so the handlers from Follow do not hear of
    // the restored volumes. That is why the two volume handlers are called by hand afterwards.
    ShowState();
    // The heard volumes go back with the sliders.
    state_->OnVolumeChanged(state_->volume.value);
    state_->OnBackgroundVolumeChanged(state_->backgroundVolume.value);
  });
  controls_->subscriptions += controls_->onClick.Subscribe([this] {
    // With no manager the click does nothing.
    if (WindowManager* manager = Manager()) manager->ShowWindow<TouchLayoutWindow>();
  });
}

OptionsWindowView::SliderRow OptionsWindowView::AddSliderRow(Node& parent, std::string name, std::string_view key, float y,
                                                              bool percent) {
  Node& row = AddRow(parent, std::move(name), key, y);
  SliderRow result;
  result.percent = percent;
  result.slider = &row.AddChild<Slider>("Slider");
  result.slider->rect = RectTransform::Fixed({0, 0.5f}, {kCaptionWidth, 0}, {kControlWidth, 40}, {0, 0.5f});
  result.slider->Background().color = Palette::Track;
  result.slider->Fill().color = Palette::Accent;
  result.slider->Handle().color = Palette::Text;
  result.slider->Handle().sprite = DefaultSprites::Circle();
  // The text starts empty; ShowState fills it once the state's value is known.
  result.value = &Look::AddText(row, "Value", RectTransform::Fixed({0, 0.5f}, {kCaptionWidth + kControlWidth + Spacing::Medium, 0}, {140, kRowHeight}, {0, 0.5f}),
                                Look::TypeScale::Body, Palette::Gold, {}, TextAlign::Left);
  return result;
}

ToggleSlider& OptionsWindowView::AddSwitchRow(Node& parent, std::string name, std::string_view key, float y) {
  // The name is copied here, not moved, because the next line still needs it: a row "AutoAim"
  // holds a switch "AutoAimSwitch".
  Node& row = AddRow(parent, name, key, y, kSwitchCaptionWidth);
  auto& toggle = row.AddChild<ToggleSlider>(std::move(name) + "Switch", "ui.off", "ui.on");
  toggle.rect = RectTransform::Fixed({0, 0.5f}, {kCaptionWidth + kControlWidth - kSwitchWidth, 0}, {kSwitchWidth, 64}, {0, 0.5f});
  return toggle;
}

void OptionsWindowView::Follow(SliderRow& row, void (Settings::OptionsWindow::*handler)(float)) {
  // The subscription keeps a reference to the row, so the row must live as long as the slider
  // does; a local SliderRow would leave it dangling. The state hears the value first, then the
  // label is redrawn.
  row.slider->subscriptions += row.slider->onValueChanged.Subscribe([this, &row, handler](float value) {
    ((*state_).*handler)(value);
    ShowValue(row);
  });
}

// Reads the slider rather than the state, so the label matches what the slider itself holds.
// Volumes appear like 65%, sensitivities like 1.25.
void OptionsWindowView::ShowValue(const SliderRow& row) { row.value->SetText(NumberText(row.slider->Value(), row.percent)); }

void OptionsWindowView::ShowState() {
  const auto show = [](const SliderRow& row, const Settings::OptionsSlider& state) {
    // The range goes first, so that the value is set against the new limits and not the previous
    // ones.
    row.slider->SetRange(state.minValue, state.maxValue);
    row.slider->SetValueWithoutNotify(state.value);
    ShowValue(row);
  };
  show(volume_, state_->volume);
  show(music_, state_->backgroundVolume);
  // Hides the whole row with its caption and value. The rows below have fixed places and do not
  // move up.
  musicRow_->SetActive(state_->backgroundVolume.active);
  show(sensitivity_, state_->sensitivity);
  show(aimSensitivity_, state_->aimSensitivity);
  autoAim_->SetState(state_->autoAim);
  autoShoot_->SetState(state_->autoShoot);
  fireMarker_->SetState(state_->fireMarker);
}

}  // namespace Source::Scripts::UI
