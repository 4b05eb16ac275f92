/*
 * Fills the pointers to its nodes in Build, then repaints those same nodes whenever the map or the
 * valiant switch changes. OnShow leads into SelectMap, which refreshes the cached completions and
 * ends in UpdateItems; the switch goes straight to UpdateItems. That step stores a state and a map
 * on each tile, and a tap reads them back in OnItemClicked to decide what to launch. Build has to
 * run before OnShow, which uses the switch, the labels and the grid without checking them.
 */
#include "progressionwindows/MissionWindow.h"

#include <algorithm>

#include "catalogue/GameData.h"
#include "localization/LocalizationController.h"
#include "match/BattleData.h"
#include "menus/WindowShowSettings.h"
#include "platform/core/Format.h"
#include "platform/ui/Layout.h"
#include "progression/MissionManager.h"

namespace Source::Scripts::UI::Windows {

using namespace Engine::UI;
using Tavrin::Localization::LocalizationController;

namespace {

constexpr glm::vec2 kTile{300.0f, 220.0f};

// A map's picture until the maps ship previews: a tint of its own per map.
constexpr glm::vec4 kMapTints[] = {{0.36f, 0.30f, 0.22f, 1.0f}, {0.26f, 0.32f, 0.38f, 1.0f},
                                   {0.28f, 0.34f, 0.22f, 1.0f}, {0.34f, 0.26f, 0.32f, 1.0f}};

// The tints repeat when there are more maps than colours: map 5 takes entry 5 % 4 = 1.
glm::vec4 MapTint(int mapIndex) { return kMapTints[static_cast<std::size_t>(mapIndex) % std::size(kMapTints)]; }

// An index outside the catalogue's scenes gives an empty name. The window makes its buttons from
// mapCount, not from the scene list, so a map without a scene shows a blank label instead of
// reading past the end.
std::string MapName(int mapIndex) {
  const auto& scenes = zn_GameData::InstanceOrDefaults().AllScenes;
  if (mapIndex < 0 || mapIndex >= static_cast<int>(scenes.size())) return {};
  return LocalizationController::Get(scenes[static_cast<std::size_t>(mapIndex)].ShowName);
}

}  // namespace

// Lock and None break out to the dim pair after the switch, which also serves a value that matches
// no case.
MissionItemColors MissionWindow::ColorsOf(MissionItemState state) {
  switch (state) {
    case MissionItemState::Available: return {Look::Palette::Accent, Look::Palette::TextOnAccent};
    case MissionItemState::ValiantModeAvailable: return {Look::Palette::Negative, Look::Palette::Text};
    case MissionItemState::ValiantModeLock: return {Look::Palette::Positive, Look::Palette::TextOnAccent};
    case MissionItemState::Lock:
    case MissionItemState::None: break;
  }
  return {Look::Palette::PanelRaised, Look::Palette::TextDim};
}

void MissionWindow::Build(Node& content) {
  Look::AddPanel(content, "Backdrop", RectTransform::Stretch(), Look::Palette::Backdrop);
  _mapName = &Look::AddTitle(content, {});
  auto& close = Look::AddCloseButton(content);
  // The flag is read at the moment of the click, so disabling the back button later also disables
  // this one.
  subscriptions_ += close.onClick.Subscribe([this] {
    if (IsBackButtonEnabled) Hide();
  });
  _missionIcon = &content.AddChild<Image>("MapPicture");
  _missionIcon->rect = RectTransform::Fixed({0, 1}, {Look::Spacing::Edge, -140}, {420, 190}, {0, 1});
  _missionIcon->raycastTarget = false;
  // The mission map: one button per map under the chosen map's picture.
  for (int map = 0; map < Missions::MissionManager::mapCount; ++map) {
    // Buttons are 80 high on a step of 92, leaving gaps of 12. Map 0 starts at -350 and map 3 at
    // -626, ending at -706, just above the valiant caption at -730; a fifth would run into it.
    auto& button = Look::AddButton(content, Engine::Format("Map {0}", map),
                                   RectTransform::Fixed({0, 1}, {Look::Spacing::Edge, -350.0f - 92.0f * static_cast<float>(map)}, {420, 80}, {0, 1}),
                                   Look::ButtonKind::Normal);
    mapNames_.push_back(&Look::ButtonLabel(button));
    // The map number is captured by value, because the loop variable is gone by the time of a
    // click.
    subscriptions_ += button.onClick.Subscribe([this, map] { SelectMap(map); });
    mapButtons_.push_back(&button);
  }
  Look::AddText(content, "ValiantCaption", RectTransform::Fixed({0, 1}, {Look::Spacing::Edge, -730}, {420, 60}, {0, 1}),
                Look::TypeScale::Body, Look::Palette::Text, "ui.mode.valiant", TextAlign::Left);
  _valiantModeToggle = &content.AddChild<ToggleSlider>("ValiantMode", "ui.off", "ui.on");
  _valiantModeToggle->rect = RectTransform::Fixed({0, 1}, {Look::Spacing::Edge, -800}, {300, 90}, {0, 1});
  // The new state is ignored here because UpdateItems reads the switch itself. The map has not
  // changed, so the cached completions still apply.
  subscriptions_ += _valiantModeToggle->StateChanged.Subscribe([this](bool) { UpdateItems(); });

  auto& grid = content.AddChild<GridLayout>("Missions");
  // The left inset clears the column of map controls: that is 420 wide from the same edge, so 460
  // leaves a gap of 40.
  grid.rect = RectTransform::Stretch(Look::Spacing::Edge + 460, Look::Spacing::Large, Look::Spacing::Edge, 150);
  grid.cellSize = kTile;
  grid.spacing = {Look::Spacing::Medium, Look::Spacing::Medium};
  grid.columns = 0;  // as many as the screen's width holds: three at 4:3, four or five wider
  _itemsContainer = &grid;
}

void MissionWindow::OnShow(const std::any& windowData) {
  // Without settings _mapIndex keeps its value from the last selection, which is how the window
  // reopens on the same map.
  if (const MissionWindowSettings* settings = WindowDataAs<MissionWindowSettings>(windowData)) {
    _mapIndex = settings->MapIndex;
  }
  // Each showing starts in normal mode, however the switch was left.
  _valiantModeToggle->SetState(false);
  for (std::size_t map = 0; map < mapNames_.size(); ++map) mapNames_[map]->SetText(MapName(static_cast<int>(map)));
  // Tiles are made at the first showing that finds missions in the catalogue and are reused
  // afterwards, so their click handlers are subscribed once.
  if (_items.empty()) CreateItems();
  SelectMap(_mapIndex);
}

void MissionWindow::SelectMap(int mapIndex) {
  // The index can come from the caller's settings, so it is forced into range: -1 becomes 0, and
  // mapCount becomes mapCount - 1.
  _mapIndex = std::clamp(mapIndex, 0, Missions::MissionManager::mapCount - 1);
  // Must be fetched before UpdateItems below, which works out the tile states from this list.
  _completedMissions = Missions::MissionManager::GetCompleteMissions(_mapIndex);
  _mapName->SetText(MapName(_mapIndex));
  _missionIcon->color = MapTint(_mapIndex);
  for (std::size_t map = 0; map < mapButtons_.size(); ++map) {
    // mapButtons_ and mapNames_ are filled side by side in Build, so one index serves both.
    mapButtons_[map]->color = static_cast<int>(map) == _mapIndex ? Look::Palette::Accent : Look::Palette::Button;
    mapNames_[map]->style.color = static_cast<int>(map) == _mapIndex ? Look::Palette::TextOnAccent : Look::Palette::Text;
  }
  UpdateItems();
}

void MissionWindow::CreateItems() {
  const auto& missions = zn_GameData::InstanceOrDefaults().MissionsData;
  _items.resize(missions.size());
  for (std::size_t i = 0; i < missions.size(); ++i) {
    MissionItem& item = _items[i];
    // Indices count from 0 while the node name and the printed number count from 1: index 0 shows
    // as "1".
    item._missionIndex = static_cast<int>(i);
    item._tile = &_itemsContainer->AddChild<Button>(Engine::Format("Mission {0}", i + 1));
    item._tile->rect.sizeDelta = kTile;
    // The number takes the upper 65% of the tile and the description the lower 35%. On a tile 220
    // high that is 143 and 77, each then reduced by 10 for a margin.
    item._numberLabel = &Look::AddText(*item._tile, "Number", {{0, 0.35f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}},
                                       Look::TypeScale::Headline, Look::Palette::Text);
    item._numberLabel->SetText(Engine::Format("{0}", i + 1));
    item._descriptionLabel = &Look::AddText(*item._tile, "Description", {{0, 0}, {1, 0.35f}, {0.5f, 0.5f}, {0, 0}, {-20, -10}},
                                            Look::TypeScale::Body, Look::Palette::Text, "ui.mode.mission");
    item._lock = &item._tile->AddChild<Image>("Lock", Look::Palette::Shade);
    item._lock->rect = RectTransform::Stretch();
    // The veil covers the whole tile, so it must let taps through to the button beneath; whether a
    // tap starts anything is settled in OnItemClicked.
    item._lock->raycastTarget = false;
    subscriptions_ += item._tile->onClick.Subscribe([this, i] { OnItemClicked(i); });
  }
}

void MissionWindow::UpdateItems() {
  const bool valiant = _valiantModeToggle->IsOn();
  for (MissionItem& item : _items) {
    // The tile remembers the map it was painted for, so a tap launches what the player sees on it.
    item._mapIndex = _mapIndex;
    item._state = MissionState(item._missionIndex, _completedMissions, valiant);
    const MissionItemColors colors = ColorsOf(item._state);
    item._tile->color = colors.Icon;
    item._numberLabel->style.color = colors.Text;
    item._descriptionLabel->style.color = colors.Text;
    // None shares the dim colours of Lock but gets no veil.
    item._lock->SetActive(item._state == MissionItemState::Lock);
  }
}

void MissionWindow::OnItemClicked(std::size_t index) {
  if (index >= _items.size()) return;
  const MissionItem& item = _items[index];
  // Uses the state stored by the last UpdateItems instead of working it out again; an empty result
  // means the tile has nothing to start.
  const auto launch = LaunchFor(item._state, item._mapIndex, item._missionIndex);
  if (!launch) return;
  BattleData::StartBattle(GameMode::MS, launch->mapIndex, launch->missionIndex, launch->valiant);
}

}  // namespace Source::Scripts::UI::Windows
