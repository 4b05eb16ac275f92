/*
 * Both names come from a localisation lookup by key, so renaming an ItemType member also changes
 * the key that KindName asks for.
 */
#include "progressionwindows/RewardText.h"

#include "localization/LocalizationController.h"
#include "progression/RewardGranting.h"

namespace Source::Scripts::UI::Windows {

using Tavrin::Localization::LocalizationController;

std::string KindName(ItemType type) { return LocalizationController::Get(Engine::EnumName(type)); }

std::string RewardName(const RewardItem& reward) { return LocalizationController::Get(Reward::GetName(reward)); }

}  // namespace Source::Scripts::UI::Windows
