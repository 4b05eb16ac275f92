#pragma once
#include "services/Messager.h"

namespace Source::Scripts::UI {

class QmMessager final : public Tavrin::Messager {
 public:
  void ShowNews() override;
  // On the start screen: halts the startup and shows its popup; later: the popup window.
  void ShowUpdateGameMessage() override;
  void ShowBonusSoftMessage(int amount, Tavrin::YesCallback yesCallback) override;
  void ShowBonusInstallMessage(const Orvane::News::NewsInfo& info, Tavrin::YesCallback yesCallback) override;
  void ShowTestMessage(const std::string& title, const std::string& message) override;
};

}  // namespace Source::Scripts::UI
