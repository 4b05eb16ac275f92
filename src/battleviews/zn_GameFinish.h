#pragma once
// The end-of-battle panel. When the match finishes it pays the battle (coins through the reward
// path, experience into the battle pass, the result into the battle record) and shows the kill
// ratio with its bar, the experience and the coins, with the offer to triple the coins for a
// watched rewarded advert. The panel leaves for the menu when the player asks (the button or the
// back key) or when the match clock's final countdown of 60 s runs out.
//
// The tripling advert goes through the coins' rewarded-advert entry (Currency), which the advert
// service installs; without a service the offer is hidden, since nothing could honour it.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "progression/BattleSummary.h"

namespace Engine::UI {
class Button;
class Image;
class Label;
class Node;
}  // namespace Engine::UI

class zn_GameFinish : public Engine::Component {
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Pays the battle once and fills the panel.
  void CollectData();
  // Shows the panel, hides the touch controls and frees the cursor.
  void Show();
  // The triple-coins button: asks for the advert; its end hides the button and adds twice the coins.
  void OnTripleRewardClicked();
  // Back to the menu, through the interstitial that follows a battle.
  void GoToLobby();

  bool IsShown() const { return shown_; }
  const Source::Scripts::Reward::BattleSummary& Summary() const { return summary_->Summary(); }
  // Nodes, for tests that read and press them.
  const Engine::UI::Label& KDRText() const { return *kdrText_; }
  const Engine::UI::Label& TotalScoreText() const { return *totalScoreText_; }
  const Engine::UI::Label& CoinsText() const { return *coinsText_; }
  const Engine::UI::Label& TripleCoinsText() const { return *tripleCoinsText_; }
  const Engine::UI::Label& ReturnText() const { return *returnText_; }
  Engine::UI::Button& TripleButton() const { return *doubleRewardButton_; }
  Engine::UI::Button& ContinueButton() const { return *continueButton_; }

 private:
  void Build(Engine::UI::Node& layer);
  void ShowCoins(int coins);

  std::shared_ptr<Source::Scripts::Reward::GameFinishSummary> summary_;
  Engine::UI::Node* content_ = nullptr;
  Engine::UI::Label* kdrText_ = nullptr;
  Engine::UI::Image* kdImage_ = nullptr;
  Engine::UI::Label* totalScoreText_ = nullptr;
  Engine::UI::Node* coinsPartTab_ = nullptr;
  Engine::UI::Label* coinsText_ = nullptr;
  Engine::UI::Label* tripleCoinsText_ = nullptr;
  Engine::UI::Button* doubleRewardButton_ = nullptr;
  Engine::UI::Button* continueButton_ = nullptr;
  Engine::UI::Label* returnText_ = nullptr;
  int returnSecondsShown_ = -1;  // the countdown's whole seconds last written
  bool shown_ = false;
  Engine::Subscription gameFinish_;
};
