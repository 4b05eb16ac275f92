#pragma once
// The coin balance in a window's corner: a coin and the number, shown again on every change.
#include "menus/MenuLook.h"
#include "platform/core/Event.h"
#include "platform/ui/Image.h"

namespace Source::Scripts::UI {

class CurrencyPanel final : public Engine::UI::Image {
 public:
  // Placed in the top-right corner of its parent; move it with `rect`.
  CurrencyPanel();

  const Look::FittedLabel& CountText() const { return *_currencyCount; }

 private:
  void Show();

  Look::FittedLabel* _currencyCount = nullptr;
  Engine::Subscription currencyUpdated_;
};

}  // namespace Source::Scripts::UI
