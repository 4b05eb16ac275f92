#pragma once
// The notice of the player's own kill in the middle of the HUD: the victim's name, "head shot" or
// "enemy down", and the score it brought. Kills queue in the kill feed and show one at a time:
// each stays the look's notice time (at most 7 s), fades out and tells the feed it is done, and
// the next one follows.
#include <string>

#include "match/zn_EventHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine::UI {
class Label;
class Node;
}  // namespace Engine::UI

class zn_LocalKillUI : public Engine::Component {
 public:
  // The notice leaves after this long whatever the look says.
  static constexpr float kLongestShow = 7.0f;

  // The texts of one notice.
  struct Texts {
    std::string name;
    std::string value;
    std::string extra;
  };
  static Texts TextsFor(const KillInfo& info);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Shows the notice of `info` now.
  void InitIndividual(const KillInfo& info);
  bool Showing() const { return showing_; }
  float Alpha() const;
  const Engine::UI::Label& NameText() const { return *nameText_; }
  const Engine::UI::Label& ValueText() const { return *valueText_; }
  const Engine::UI::Label& ExtraText() const { return *extraText_; }

 private:
  void Finish();

  Engine::UI::Node* root_ = nullptr;
  Engine::UI::Label* nameText_ = nullptr;
  Engine::UI::Label* valueText_ = nullptr;
  Engine::UI::Label* extraText_ = nullptr;
  bool showing_ = false;
  float shownFor_ = 0.0f;
  Engine::Subscription localKill_;
};
