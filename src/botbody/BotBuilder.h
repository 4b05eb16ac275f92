#pragma once
// Assembles one whole bot from its start data at its spawn point and initialises it: the root
// (named after its member, on the layer "AI", with the navigation agent, BotController and every
// part: health, weapon, aim, grenades, animation, the look-at rig, the ragdoll and the voice), the
// body of boxes in its side's colours with its hit boxes, the weapon container, "AimTarget" and
// "ViewPoint". The bot template (Bots/BotTemplate) gives the values the tier does not. The
// population managers and the arena call it; they destroy the object when the bot is done.
#include "botbody/BotTemplate.h"
#include "bots/BotInitData.h"
#include "catalogue/GameMode.h"
#include "match/MatchTypes.h"

namespace Source::Scripts::AI {
struct BotBehaviourConfig;
class BotController;
class BotsManager;
}  // namespace Source::Scripts::AI

// The colours of a bot of `team` in `mode`: the two sides of a team fight, everyone in a
// free-for-all, and the mission's enemies.
BotSide BotSideFor(GameMode mode, Team team);

// The bot, built and initialised with `manager` (which it reports to), in its side's colours by
// the manager's mode, with the template's senses and burst rhythm (the shipped behaviour config)
// or `config`.
Source::Scripts::AI::BotController& BuildBot(Source::Scripts::AI::BotsManager& manager,
                                             const Source::Scripts::AI::BotInitData& initData);
Source::Scripts::AI::BotController& BuildBot(Source::Scripts::AI::BotsManager& manager,
                                             const Source::Scripts::AI::BotInitData& initData,
                                             const Source::Scripts::AI::BotBehaviourConfig& config);
