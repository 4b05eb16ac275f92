#pragma once
// Assembles one whole bot from its start data at its spawn point and initialises it: the root
// (named after its member, on the layer "AI", with the navigation agent, BotController and every
// part: health, weapon, aim, grenades, animation, the look-at rig, the ragdoll and the voice), the
// body of boxes in its side's colours with its hit boxes, the weapon container, "AimTarget" and
// "ViewPoint". The bot template (Bots/BotTemplate) gives the values the tier does not. The
// population managers and the arena call it; they destroy the object when the bot is done, or
// bring a dead bot's object back for its next life (RespawnBot), which builds nothing.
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

// A dead bot's object made the bot that BuildBot(manager, initData) would make, at initData's spawn
// point: the body stands up from its ragdoll on the hit-box layer, every part starts again from
// the template and the tier (health, weapon, grenades, animation, aim, brain), the name loses its
// dead mark. Nothing is created when the tier's weapon is the one the body holds. An object that
// is not a whole bot (or is being destroyed) is destroyed and a new bot built instead.
Source::Scripts::AI::BotController& RespawnBot(Source::Scripts::AI::BotsManager& manager,
                                               Source::Scripts::AI::BotController& body,
                                               const Source::Scripts::AI::BotInitData& initData);

// The population managers' factory: RespawnBot for a dead bot's `body`, BuildBot without one.
Source::Scripts::AI::BotController& BuildOrRespawnBot(Source::Scripts::AI::BotsManager& manager,
                                                      const Source::Scripts::AI::BotInitData& initData,
                                                      Source::Scripts::AI::BotController* body);
