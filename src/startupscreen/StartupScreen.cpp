/*
 * Builds the start screen's widgets once as a tree of UI nodes, then keeps them in step with state
 * held elsewhere. Build and BuildPopup create the nodes and store plain pointers to those that
 * change later, FindComponents fills three refs from the current world, and Sync copies from those
 * components into the nodes. Control flows back only through the update button, whose click goes
 * to the UpdatePopup component. A ref can turn empty between two lookups, so its target is fetched
 * with Get() and tested before use.
 */
#include "startupscreen/StartupScreen.h"

#include "localizationviews/LocalizedViews.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace Source::Scripts::Startup {

using namespace Engine::UI;
using Tavrin::Localization::View::AttachView;
using Tavrin::Localization::View::LocalizedText;

namespace {
const glm::vec4 kBackground{0.07f, 0.08f, 0.10f, 1.0f};
const glm::vec4 kBand{0.11f, 0.13f, 0.17f, 1.0f};
const glm::vec4 kAccent{0.96f, 0.62f, 0.12f, 1.0f};
const glm::vec4 kTrack{0.20f, 0.22f, 0.27f, 1.0f};
const glm::vec4 kText{0.92f, 0.93f, 0.95f, 1.0f};
const glm::vec4 kDim{0.60f, 0.63f, 0.68f, 1.0f};

// Gives a single unwrapped line, centred vertically in its rect. A caller that needs several lines
// must turn wrapping on afterwards, as the popup's message does.
Label& AddLabel(Node& parent, const char* name, RectTransform rect, float size, TextAlign align, glm::vec4 color) {
  auto& label = parent.AddChild<Label>(name);
  label.rect = rect;
  label.style.fontSize = size;
  label.style.align = align;
  label.style.color = color;
  label.style.verticalAlign = VerticalAlign::Middle;
  label.style.wrap = false;
  return label;
}
}  // namespace

StartupScreen::StartupScreen(Node& parent) {
  root_ = &parent.AddChild<Node>("StartScreen");
  root_->rect = RectTransform::Stretch();
  Build(*root_);
  // Built after the other widgets so that, as the later child, it lies over them.
  BuildPopup(*root_);
  // The first lookup is made by hand because the scene may already be up, in which case no load
  // event would follow for it.
  FindComponents();
  sceneLoaded_ = Engine::SceneManager::SceneLoaded().Subscribe([this](const std::string&) { FindComponents(); });
}

// The nodes hang in the parent's tree, so without this they would outlive the object, together
// with a button callback that captures it.
StartupScreen::~StartupScreen() { root_->Destroy(); }

void StartupScreen::Build(Node& root) {
  auto& background = root.AddChild<Image>("Background", kBackground);
  background.rect = RectTransform::Stretch();
  auto& band = root.AddChild<Image>("Band", kBand);
  band.rect = RectTransform::Stretch(0, 380, 0, 380);
  auto& logo = AddLabel(root, "Logo", RectTransform::Fixed({0.5f, 0.5f}, {0, 60}, {1400, 200}), 170, TextAlign::Center, kText);
  logo.SetText("<b>KORVEX</b>");
  auto& stripe = root.AddChild<Image>("Stripe", kAccent);
  stripe.rect = RectTransform::Fixed({0.5f, 0.5f}, {0, -60}, {520, 8});

  bar_ = &root.AddChild<Slider>("ProgressBar");
  bar_->rect = RectTransform::Fixed({0.5f, 0}, {0, 220}, {1200, 36});
  bar_->raycastTarget = false;  // shows progress; not for the player to drag
  bar_->interactable = false;
  bar_->Background().color = kTrack;
  bar_->Fill().color = kAccent;
  bar_->Handle().SetActive(false);
  title_ = &AddLabel(root, "Title", RectTransform::Fixed({0.5f, 0}, {0, 290}, {1200, 70}), 48, TextAlign::Center, kText);

  // The anchor is repeated as the pivot, so the offset is the gap between screen edge and label:
  // this one ends 40 units from the right and from the bottom.
  version_ = &AddLabel(root, "Version", RectTransform::Fixed({1, 0}, {-40, 40}, {700, 50}, {1, 0}), 32, TextAlign::Right, kDim);
  copyright_ = &AddLabel(root, "Copyright", RectTransform::Fixed({0.5f, 0}, {0, 40}, {1200, 50}, {0.5f, 0}), 32, TextAlign::Center, kDim);
  test_ = &AddLabel(root, "Test", RectTransform::Fixed({0, 1}, {40, -40}, {400, 60}, {0, 1}), 44, TextAlign::Left,
                    glm::vec4(1.0f, 0.25f, 0.2f, 1.0f));
  // Test covers 40 to 100 units from the top (offset 40, height 60), so this label starts 10 units
  // below it.
  debug_ = &AddLabel(root, "Debug", RectTransform::Fixed({0, 1}, {40, -110}, {400, 60}, {0, 1}), 44, TextAlign::Left,
                     glm::vec4(0.3f, 0.8f, 1.0f, 1.0f));
}

void StartupScreen::BuildPopup(Node& root) {
  // A dimmed full-screen layer that also swallows every press: there is no way past it.
  auto& shade = root.AddChild<Image>("UpdatePopup", glm::vec4(0.0f, 0.0f, 0.0f, 0.7f));
  shade.rect = RectTransform::Stretch();
  popup_ = &shade;
  auto& panel = shade.AddChild<Image>("Panel", glm::vec4(0.16f, 0.18f, 0.23f, 1.0f));
  panel.rect = RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {1000, 480});
  // The same texts as the menu's update notice: both stand for the one block on an old version.
  auto& header = AddLabel(panel, "Header", RectTransform::Fixed({0.5f, 1}, {0, -40}, {900, 80}, {0.5f, 1}), 56, TextAlign::Center, kAccent);
  header.style.bold = true;
  AttachView<LocalizedText>(header, "ui.update.title");
  auto& message = AddLabel(panel, "Message", RectTransform::Fixed({0.5f, 0.5f}, {0, 20}, {880, 160}), 38, TextAlign::Center, kText);
  message.style.wrap = true;
  AttachView<LocalizedText>(message, "ui.update.text");
  updateButton_ = &panel.AddChild<Button>("OkButton", kAccent);
  updateButton_->rect = RectTransform::Fixed({0.5f, 0}, {0, 50}, {360, 100}, {0.5f, 0});
  auto& caption = AddLabel(*updateButton_, "Label", RectTransform::Stretch(), 48, TextAlign::Center, kBackground);
  caption.style.bold = true;
  AttachView<LocalizedText>(caption, "ui.update.button");
  // The ref is resolved at the click, not when subscribing, since FindComponents may have replaced
  // it by then; a click with no component does nothing.
  updateButton_->subscriptions += updateButton_->onClick.Subscribe([this] {
    if (UpdatePopup* popup = updatePopup_.Get()) popup->OnOkClicked();
  });
  shade.SetActive(false);
}

// The text is copied even while the label is hidden, so it is already current when the label is
// switched on.
void StartupScreen::Mirror(Label& label, const LabelState& state) {
  label.SetText(state.text);
  label.SetActive(state.active);
}

// Overwrites all three refs, with null when there is no current world, so nothing found in an
// earlier scene is kept.
void StartupScreen::FindComponents() {
  Engine::World* world = Engine::World::CurrentOrNull();
  view_ = world ? world->FindObjectOfType<StartupView>() : nullptr;
  progress_ = world ? world->FindObjectOfType<StartupBar>() : nullptr;
  updatePopup_ = world ? world->FindObjectOfType<UpdatePopup>(true) : nullptr;
}

// Either the view or the bar is enough to show the screen. The popup is a child of the root, so it
// cannot appear when both are gone.
void StartupScreen::Sync() {
  StartupView* view = view_.Get();
  StartupBar* bar = progress_.Get();
  UpdatePopup* popup = updatePopup_.Get();
  root_->SetActive(view != nullptr || bar != nullptr);
  if (view) {
    Mirror(*version_, view->VersionLabel());
    Mirror(*copyright_, view->CopyrightLabel());
    Mirror(*test_, view->TestLabel());
    Mirror(*debug_, view->DebugLabel());
  }
  if (bar) {
    const SliderState& s = bar->ProgressSlider();
    // The range goes first so that the value is set against the current limits, not those of the
    // previous frame.
    bar_->SetRange(s.minValue, s.maxValue);
    bar_->SetValueWithoutNotify(s.value);
    Mirror(*title_, bar->TitleLabel());
  }
  popup_->SetActive(popup && popup->gameObject().ActiveSelf());
}

}  // namespace Source::Scripts::Startup
