#pragma once
// The free-offer button: it opens the maker's channel (Telegram for Russian, YouTube otherwise, from
// the remote configuration) and, the first time, pays CoinsForFreeOffer coins with the reward pop-up.
// Its caption reads "free" before and "claimed" after.
#include "menus/MenuLook.h"
#include "platform/core/Event.h"
#include "platform/ui/Controls.h"

namespace Source::Scripts::UI {

class FreeOfferLinkUI final : public Engine::UI::Button {
 public:
  FreeOfferLinkUI();

  void OnClick();
  const Look::FittedLabel& Caption() const { return *caption_; }

 private:
  static bool IsClaimed();
  void UpdateCaption();

  Look::FittedLabel* caption_ = nullptr;
  Engine::Subscription languageChanged_;
};

}  // namespace Source::Scripts::UI
