#pragma once
// A bot's body: the character layout of the template (shared with the player) built under the
// bot's root, each bone a box in the side's colours, and the template's bones made hit boxes
// (zn_AIHitBox, tag "AI", layer "HitBox": seen by bullets, blasts and line casts, pushed by
// nothing while the bot lives).
#include <vector>

#include "botbody/BotTemplate.h"
#include "damage/CharacterBodyLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class HumanoidBody;
class zn_AIHitBox;

struct BotBodyParts {
  Engine::Ref<Engine::GameObject> body;  // "Body": the bones are its children
  Engine::Ref<HumanoidBody> bones;
  std::vector<Engine::Ref<zn_AIHitBox>> hitBoxes;
};

// The tag bullets look for on a bot's hit box.
inline constexpr const char* kBotHitBoxTag = "AI";

BotBodyParts BuildBotBody(Engine::GameObject& root, const BotTemplate& look, const CharacterBodyLayout& layout,
                          BotSide side);
