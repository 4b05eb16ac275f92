#pragma once
// The participant record that names a bot as the dealer of its bullets and grenades: the game
// manager's record of the bot's name, or one of its own when the bot plays outside a battle's
// registry (a viewing scene, a test).
#include "match/KorvexPlayer.h"
#include "match/RoomMember.h"

KorvexPlayerPtr ParticipantRecordOf(const RoomMember& member);
