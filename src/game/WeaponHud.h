#pragma once
// The drawn weapon on the battle HUD: rounds in the magazine and in reserve, the fire mode, a
// reload or no-ammunition hint, and the sniper's scope view (a dark surround with a reticle while
// the scope is up). It follows the local player's weapon holder through its feedback events and
// finds the holder again after each respawn; it lives on the HUD layer like the rest of the HUD.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine::UI {
class Image;
class Label;
class Node;
}  // namespace Engine::UI

class zn_Gun;
class zn_GunManager;

namespace Korvex {

class WeaponHud : public Engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Nodes, for tests that read what the HUD shows.
  const Engine::UI::Label& MagazineText() const { return *magazine_; }
  const Engine::UI::Label& ReserveText() const { return *reserve_; }
  const Engine::UI::Label& FireModeText() const { return *fireMode_; }
  const Engine::UI::Label& HintText() const { return *hint_; }
  bool ScopeShown() const;
  bool PanelShown() const;

 private:
  void Build(Engine::UI::Node& layer);
  void Refresh();
  void Follow(zn_GunManager& holder);
  void ShowCounts(const zn_Gun& gun);
  void ShowFireMode(std::string_view key);
  void ShowHint(const zn_Gun* gun);

  Engine::Ref<zn_GunManager> holder_;
  Engine::Subscription beforeLayout_, counts_, fireModeChanged_;
  Engine::UI::Node* root_ = nullptr;
  Engine::UI::Node* panel_ = nullptr;
  bool counted_ = false;  // the followed holder has reported counts
  Engine::UI::Label* magazine_ = nullptr;
  Engine::UI::Label* reserve_ = nullptr;
  Engine::UI::Label* fireMode_ = nullptr;
  Engine::UI::Label* hint_ = nullptr;
  Engine::UI::Node* scope_ = nullptr;
  const char* hintKey_ = nullptr;  // what the hint shows, to set its text only on a change
};

}  // namespace Korvex
