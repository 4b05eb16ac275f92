#pragma once
// The windows of the promotions: the news item (its text, its downloaded picture, and the button that
// follows its link, with the install bonus when it pays one) and the list of the maker's other games
// (icon, name, description; a tap opens the game's store page). Their state is the promotion views'.
#include <vector>

#include "mainmenu/PictureSprite.h"
#include "menus/BaseWindow.h"
#include "menus/MenuLook.h"
#include "platform/core/Ref.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Layout.h"
#include "promoviews/PromoViews.h"

namespace Source::Scripts::UI {

class NewsWindowView final : public BaseWindow {
 public:
  std::string_view Name() const override { return "NewsWindow"; }
  Engine::UI::Button& LinkButton() const { return *button_; }

 protected:
  void Build(Engine::UI::Node& content) override;
  // Shown with NewsWindowSettings, or with the current news item when given none.
  void OnShow(const std::any& windowData) override;

 private:
  Engine::Ref<NewsWindow> state_;
  Engine::UI::Image* picture_ = nullptr;
  Look::FittedLabel* text_ = nullptr;
  Engine::UI::Node* rewardContainer_ = nullptr;
  Look::FittedLabel* rewardText_ = nullptr;
  Engine::UI::Button* button_ = nullptr;
  Look::FittedLabel* shortCaption_ = nullptr;
  Look::FittedLabel* fullCaption_ = nullptr;
  PictureSprite pictureSprite_;
};

class OurGamesWindow final : public BaseWindow {
 public:
  std::string_view Name() const override { return "OurGamesPopup"; }
  std::size_t GameCount() const { return tiles_.size(); }

 protected:
  void Build(Engine::UI::Node& content) override;
  void OnShow(const std::any& windowData) override;

 private:
  void AddTile(const OurGamesUIElement& game);

  Engine::Ref<OurGamesPopup> state_;
  Engine::UI::GridLayout* grid_ = nullptr;
  std::vector<Engine::UI::Button*> tiles_;
  std::vector<std::unique_ptr<PictureSprite>> icons_;
};

}  // namespace Source::Scripts::UI
