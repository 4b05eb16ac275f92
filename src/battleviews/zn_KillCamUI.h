#pragma once
// The panel shown while the player watches their own death: who killed them ("Killed by" and the
// name), with what (the weapon's picture and name in capitals, or the cause for fire, blasts, falls
// and the knife's special icons), and how much health the killer has left. It follows the HUD hub's kill
// camera state: Show when it switches on, hidden when it switches off.
#include <string>

#include "battleviews/KillWeapon.h"
#include "platform/core/Component.h"

namespace Engine::UI {
class Label;
class Node;
}  // namespace Engine::UI

class zn_KillCamUI : public Engine::Component {
 public:
  static constexpr const char* KILLED_BY = "ui.killcam.killedby";

  struct Texts {
    std::string killerName;  // "Killed by" and the name
    std::string spectating;  // the name
    std::string gunName;
    std::string killerHealth;
    Source::Scripts::UI::KillWeapon gun;  // the name's source and the picture
  };
  // The panel's texts for a death by `killer` with weapon `gunID` (a negative id names a special
  // kill icon). The killer's health is read from its body now: "0" when no participant has that name.
  static Texts TextsFor(const std::string& killer, int gunID);
  // The participant's name without the " (die)" a dead bot's object carries.
  static std::string CleanName(const std::string& name);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Show(const std::string& killer, int gunID);
  void Hide();
  bool Shown() const { return shown_; }
  const Engine::UI::Label& KillerNameText() const { return *killerNameText_; }
  const Engine::UI::Label& KillerHealthText() const { return *killerHealthText_; }
  const Engine::UI::Label& GunNameText() const { return *gunNameText_; }
  // The weapon's picture: hidden for a kill by fire or a fall.
  const Engine::UI::Node& GunImage() const { return *gunImage_; }
  const Engine::UI::Label& KillCamSpectatingText() const { return *spectatingText_; }

 private:
  Engine::UI::Node* root_ = nullptr;
  Engine::UI::Label* killerNameText_ = nullptr;
  Engine::UI::Label* killerHealthText_ = nullptr;
  Engine::UI::Label* gunNameText_ = nullptr;
  Engine::UI::Node* gunImage_ = nullptr;
  Engine::UI::Label* spectatingText_ = nullptr;
  bool shown_ = false;
};
