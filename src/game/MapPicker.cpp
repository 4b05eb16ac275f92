/*
 * Builds a full-screen panel with a title, one button per shipped map and a quit button, then
 * shows or hides it as the active scene changes. The constructor leaves the panel hidden and the
 * map labels blank; Sync fills them when it finds the menu scene active. A click turns map viewing
 * on before loading the scene.
 */
#include "game/MapPicker.h"

#include "game/BattleScene.h"
#include "localization/LocalizationController.h"
#include "maps/MapFile.h"
#include "platform/core/Device.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"
#include "startup/Consts.h"

namespace Korvex {
namespace {

using namespace Engine::UI;

const glm::vec4 kBackground{0.07f, 0.08f, 0.10f, 1.0f};
const glm::vec4 kButton{0.16f, 0.18f, 0.23f, 1.0f};
const glm::vec4 kAccent{0.96f, 0.62f, 0.12f, 1.0f};
const glm::vec4 kText{0.92f, 0.93f, 0.95f, 1.0f};

Label& AddText(Node& parent, RectTransform rect, float size, glm::vec4 color) {
  auto& label = parent.AddChild<Label>("Text");
  label.rect = rect;
  // The label covers its whole button, so it must not take the click meant for the button beneath.
  label.raycastTarget = false;
  label.style.fontSize = size;
  label.style.align = TextAlign::Center;
  label.style.verticalAlign = VerticalAlign::Middle;
  label.style.color = color;
  label.style.wrap = false;
  return label;
}

}  // namespace

MapPicker::MapPicker(Node& parent) {
  root_ = &parent.AddChild<Node>("MapPicker");
  root_->rect = RectTransform::Stretch();
  auto& background = root_->AddChild<Image>("Background", kBackground);
  background.rect = RectTransform::Stretch();
  AddText(*root_, RectTransform::Fixed({0.5f, 1.0f}, {0, -200}, {1400, 180}), 140, kText).SetText("<b>KORVEX</b>");
  const auto& maps = Source::Scripts::Maps::ShippedMapNames();
  const float width = 380.0f, gap = 40.0f;
  // Centres the row on the screen: four maps take 4 * 380 + 3 * 40 = 1640, so left is -820 and the
  // button centres fall at -630, -210, 210 and 630.
  const float left = -(width * static_cast<float>(maps.size()) + gap * static_cast<float>(maps.size() - 1)) / 2.0f;
  for (std::size_t i = 0; i < maps.size(); ++i) {
    auto& button = root_->AddChild<Button>(maps[i], kButton);
    const float x = left + static_cast<float>(i) * (width + gap) + width / 2.0f;
    button.rect = RectTransform::Fixed({0.5f, 0.5f}, {x, 0}, {width, 160});
    // Labels are kept in map order, because RefreshNames pairs them with the names by index.
    mapLabels_.push_back(&AddText(button, RectTransform::Stretch(), 48, kText));
    const std::string scene = maps[i];
    // The picker is the map viewer: the map is walked, not fought in.
    clicks_.push_back(button.onClick.Subscribe([scene] {
      SetMapViewing(true);
      Engine::SceneManager::LoadScene(scene);
    }));
  }
  auto& quit = root_->AddChild<Button>("Quit", kAccent);
  quit.rect = RectTransform::Fixed({0.5f, 0.5f}, {0, -260}, {300, 100});
  AddText(quit, RectTransform::Stretch(), 44, kBackground).SetText("<b>×</b>");
  clicks_.push_back(quit.onClick.Subscribe([] { Engine::Application::Quit(); }));
  root_->SetActive(false);
  languageChanged_ = Tavrin::Localization::LocalizationController::Language().Changed.Subscribe(
      [this](const std::string&) { RefreshNames(); });
}

MapPicker::~MapPicker() { root_->Destroy(); }

void MapPicker::Sync() {
  const bool inMenu = Engine::SceneManager::ActiveSceneName() == Consts::Scenes::MainMenu;
  // Names are looked up only on the change from hidden to shown; while the panel stays up, the
  // language subscription keeps them current.
  if (inMenu && !root_->ActiveSelf()) RefreshNames();
  root_->SetActive(inMenu);
}

void MapPicker::RefreshNames() {
  const auto& maps = Source::Scripts::Maps::ShippedMapNames();
  for (std::size_t i = 0; i < mapLabels_.size() && i < maps.size(); ++i) {
    mapLabels_[i]->SetText(Tavrin::Localization::LocalizationController::Get(maps[i]));
  }
}

}  // namespace Korvex
