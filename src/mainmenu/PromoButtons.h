#pragma once
// The main menu's promotion buttons: our games, the portal promotion and the news (cross-promotion).
// Their state and clicks are the promotion views' (promoviews), kept on an object of the menu scene;
// these buttons show that state, following it before every layout, and forward their clicks.
#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "mainmenu/PictureSprite.h"
#include "menus/MenuIcons.h"
#include "menus/MenuLook.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "promoviews/PromoViews.h"

namespace Source::Scripts::UI {

class PromoButtons {
 public:
  // Adds the three buttons to `column` (each `size`) and starts their promotion views.
  PromoButtons(Engine::UI::Node& column, glm::vec2 size);
  ~PromoButtons();
  PromoButtons(const PromoButtons&) = delete;
  PromoButtons& operator=(const PromoButtons&) = delete;

  void Sync();

 private:
  struct View {
    Engine::Ref<PromoButton> state;
    Engine::UI::Button* button = nullptr;
    Engine::UI::Image* icon = nullptr;
    Engine::UI::Image* alert = nullptr;
    Look::FittedLabel* title = nullptr;
    Look::FittedLabel* reward = nullptr;
    PictureSprite picture;
    Look::Icon drawnIcon = Look::Icon::Coins;
  };
  void AddView(View& view, Engine::UI::Node& column, glm::vec2 size, std::string name, std::string_view titleKey,
               Look::Icon drawnIcon, PromoButton& state);

  Engine::Ref<Engine::GameObject> holder_;
  std::array<View, 3> views_;
  Engine::Subscription beforeLayout_;
};

}  // namespace Source::Scripts::UI
