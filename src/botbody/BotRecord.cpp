/*
 * Looks the member up by name and otherwise fills a new, unregistered record on each call, so the
 * result is never null.
 */
#include "botbody/BotRecord.h"

#include "match/zn_GameManager.h"

KorvexPlayerPtr ParticipantRecordOf(const RoomMember& member) {
  if (zn_GameManager* manager = zn_GameManager::Instance()) {
    if (KorvexPlayerPtr record = manager->GetKorvexPlayer(member.Name)) return record;
  }
  auto record = std::make_shared<KorvexPlayer>();
  record->Name = member.Name;
  record->Team = static_cast<Team>(member.Team);
  record->Actor = member.Transform;
  record->AimPosition = member.AimTarget;
  return record;
}
