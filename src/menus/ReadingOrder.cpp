#include "menus/ReadingOrder.h"

#include "localization/LocalizationController.h"

namespace Source::Scripts::UI::Look {

using Engine::UI::ReadingOrder;
using Tavrin::Localization::LocalizationController;

bool IsRightToLeft() { return LocalizationController::Language().Value() == "Arabic"; }

void FollowLanguageDirection(Engine::UI::Node& node) {
  const auto follow = [&node] { node.readingOrder = IsRightToLeft() ? ReadingOrder::RightToLeft : ReadingOrder::LeftToRight; };
  follow();
  // The handler lives in the node's own bag, so it never outlives the node it sets.
  node.subscriptions += LocalizationController::Language().Changed.Subscribe([follow](const std::string&) { follow(); });
}

}  // namespace Source::Scripts::UI::Look
