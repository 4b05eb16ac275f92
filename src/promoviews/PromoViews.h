#pragma once
// The promotion buttons and windows of the main menu, as state and actions: the menus draw the
// state and forward clicks. Readiness is awaited on the ticker, through handles, so a button that
// is destroyed meanwhile is simply skipped.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persistence/PersistentTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "server/Records.h"

namespace Source::Scripts::UI {

using Texture = Tavrin::PersistentTypes::Texture;

// A menu button: whether it is shown, its icon, and what its click does.
class PromoButton : public Engine::Component {
 public:
  bool visible = true;
  Texture icon;
  bool alertActive = false;
  bool rewardLabelActive = false;
  std::string rewardLabel;
  bool titleActive = false;
  bool hasTitle = true;  // not every button has a title object

  void AddClickListener(std::function<void()> listener) { clickListeners_.push_back(std::move(listener)); }
  void SetClick(std::function<void()> listener) {
    clickListeners_.clear();
    AddClickListener(std::move(listener));
  }
  void Click();
  std::size_t ClickListenerCount() const { return clickListeners_.size(); }

 private:
  std::vector<std::function<void()>> clickListeners_;
};

class OurGamesButtonHelper {
 public:
  // Once the games list is ready and holds a game, shows `button` and makes it call `showOurGames`.
  static void InitOurGamesButton(PromoButton& button, std::function<void()> showOurGames);
};

struct OurGamesUIElement {
  Texture icon;
  std::string name;
  std::string description;
  std::string link;
  void Click() const;
};

class OurGamesPopup : public Engine::Component {
 public:
  OurGamesPopup() { grid.push_back({}); }  // the template element
  // Sends "OurGamesOpen" and fills the grid with the games once.
  void OnShow();
  std::vector<OurGamesUIElement> grid;
};

class MainPromoButton : public PromoButton {
 public:
  void Init();
  void UpdateView(bool ready);
};

class CrossPromoButton : public PromoButton {
 public:
  void Init();
  void UpdateView();
  // Makes this button's view update the only handler of the promotion's updates, until destroyed.
  void FollowPromoUpdates();
  void OnDestroy() override { promoUpdated_.Reset(); }

 private:
  Engine::Subscription promoUpdated_;
};

struct NewsWindowSettings {
  std::optional<Orvane::News::NewsInfo> promo;
};

class NewsWindow : public Engine::Component {
 public:
  // The settings the window is opened with: the current news item.
  static NewsWindowSettings Settings();
  // Fills the window from `settings`.
  void OnShow(const NewsWindowSettings& settings);
  // Sends "NewsClick", hides the window and follows the item's link.
  void OnButton();

  bool shown = false;
  std::string contentText;
  bool pictureActive = false;
  Texture picture;
  bool rewardContainerActive = false;
  std::string rewardText;
  bool shortCaptionActive = false;
  std::string shortCaption;
  bool fullCaptionActive = false;
  std::string fullCaption;
};

}  // namespace Source::Scripts::UI
