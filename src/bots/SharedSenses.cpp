/*
 * Routes each shot to the shooter's enemies and each target choice to the setter's allies, as far
 * as their bots registered through Listen. Until Init has run, Listen and both routes return
 * without effect. A route queries the member grid with the largest radius registered for its
 * sense, then passes each listening bot's own squared radius to HearShot or ObserveAllyTarget,
 * since the query may reach farther than that bot does.
 */
#include "bots/SharedSenses.h"

#include <algorithm>

#include "bots/BehaviourPieces.h"
#include "bots/BotController.h"
#include "bots/BotsEvents.h"
#include "bots/RoomMembersController.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "platform/core/Transform.h"

namespace Source::Scripts::AI {

void SharedSenses::Init(RoomMembersController& members, BotsEvents& events) {
  members_ = &members;
  botShots_ = events.Fired.Subscribe([this](BotController& shooter) { OnShot(shooter.Member()); });
  playerShots_ = zn_EventHandler::Fired().Subscribe([this](zn_Gun&) {
    if (zn_GameManager* game = zn_GameManager::Instance()) OnShot(game->PlayerRoomMember);
  });
  choices_ = events.SomeoneSetTarget.Subscribe(
      [this](BotController& setter, const RoomMemberPtr& target) { OnTargetSet(setter, target); });
}

void SharedSenses::Listen(Sense sense, const RoomMember& member, BotController& bot, float radius) {
  const std::optional<std::size_t> index = members_ ? members_->IndexOf(member.Id) : std::nullopt;
  if (!index) return;
  if (listeners_.size() <= *index) listeners_.resize(*index + 1);
  Listener& listener = listeners_[*index];
  // A different bot on the same member clears both radii, so nothing the previous bot registered
  // carries over.
  if (listener.bot != &bot) listener = {bot, {-1.0f, -1.0f}};
  const int s = static_cast<int>(sense);
  listener.radiusSq[s] = radius * radius;
  // Only ever grows: it is an upper bound for the grid query, not the range of a particular bot.
  maxRadius_[s] = std::max(maxRadius_[s], radius);
}

BotController* SharedSenses::ListeningBot(const RoomMember& member, Sense sense, float& radiusSq) const {
  const std::optional<std::size_t> index = members_->IndexOf(member.Id);
  if (!index || *index >= listeners_.size()) return nullptr;
  const Listener& listener = listeners_[*index];
  radiusSq = listener.radiusSq[static_cast<int>(sense)];
  return radiusSq >= 0.0f ? listener.bot.Get() : nullptr;
}

// A nested call may reallocate scratch_ and leave the outer route's `near` reference dangling. Its
// loop goes on correctly because the iterators were taken at the start and the inner list's buffer
// moves along unchanged, so `near` must not be used again once handlers run.
std::vector<const RoomMemberPtr*>& SharedSenses::Scratch() {
  if (scratch_.size() <= depth_) scratch_.resize(depth_ + 1);
  return scratch_[depth_];
}

void SharedSenses::OnShot(const RoomMemberPtr& shooter) {
  if (!members_ || !shooter || !shooter->IsAlive) return;
  std::vector<const RoomMemberPtr*>& near = Scratch();
  // Those who may hear it: not the shooter's allies, nor the shooter.
  members_->GetEnemiesWithin(*shooter, members_->PositionOf(*shooter), maxRadius_[0], near);
  // Raised after this level's list is filled, so routes started by the handlers write to the next
  // list and not to the one being walked.
  ++depth_;
  for (const RoomMemberPtr* listener : near) {
    float radiusSq = 0.0f;
    if (BotController* bot = ListeningBot(**listener, Sense::Hearing, radiusSq)) HearShot(*bot, radiusSq, shooter);
  }
  --depth_;
}

void SharedSenses::OnTargetSet(BotController& setter, const RoomMemberPtr& target) {
  if (!members_ || !setter.Member() || !target) return;
  std::vector<const RoomMemberPtr*>& near = Scratch();
  members_->GetAlliesWithin(*setter.Member(), setter.transform().Position(), maxRadius_[1], near);
  ++depth_;
  for (const RoomMemberPtr* ally : near) {
    float radiusSq = 0.0f;
    BotController* bot = ListeningBot(**ally, Sense::AllyTargets, radiusSq);
    if (bot && bot != &setter) ObserveAllyTarget(*bot, radiusSq, setter, target);
  }
  --depth_;
}

}  // namespace Source::Scripts::AI
