#pragma once
// The bot template (asset "Bots/BotTemplate"): what every bot is built from besides its tier and
// behaviour. The body's shape is a character layout asset shared with the player; the template
// adds the bots' hit boxes, their paint by side, the aim and grenade values, the look-at rig's
// weights, the gait and the sounds.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "damage/HumanBones.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

// Whose colours a bot wears: the two sides of a team fight, everyone in a free-for-all, the
// enemies of a mission.
enum class BotSide { TeamOne, TeamTwo, FreeForAll, Mission };

// What a bone is painted with: the side's uniform or trousers, or the layout's own colour (skin).
enum class BodyPaint { Own, Uniform, Trousers };

template <>
struct Engine::EnumMembers<BotSide> {
  static constexpr std::pair<BotSide, std::string_view> list[] = {{BotSide::TeamOne, "TeamOne"},
                                                                 {BotSide::TeamTwo, "TeamTwo"},
                                                                 {BotSide::FreeForAll, "FreeForAll"},
                                                                 {BotSide::Mission, "Mission"}};
};
template <>
struct Engine::EnumMembers<BodyPaint> {
  static constexpr std::pair<BodyPaint, std::string_view> list[] = {
      {BodyPaint::Own, "Own"}, {BodyPaint::Uniform, "Uniform"}, {BodyPaint::Trousers, "Trousers"}};
};

struct BotHitBoxLayout {
  HumanBodyBones bone = HumanBodyBones::Spine;
  int ID = 0;           // reported as the box struck last
  bool isHead = false;  // the head multiplier and the knife's fixed head damage apply
};

struct BonePaint {
  HumanBodyBones bone = HumanBodyBones::Spine;
  BodyPaint paint = BodyPaint::Own;
};

struct SidePalette {
  Engine::Vector4 uniform{0.5f, 0.5f, 0.5f, 1.0f};   // torso and sleeves
  Engine::Vector4 trousers{0.2f, 0.2f, 0.2f, 1.0f};  // legs
};

struct BotSidePalettes {
  SidePalette TeamOne, TeamTwo, FreeForAll, Mission;

  const SidePalette& Of(BotSide side) const;
};

// The look-at and left-hand rig (BotIKController).
struct BotRigWeights {
  float weight = 1.0f;             // overall look-at weight while the target is seen, 0–1
  float bodyWeight = 0.4f;         // share of the look taken by the torso, 0–1
  float headWeight = 0.9f;         // share taken by the head, 0–1
  float minLookDot = 0.3f;         // looks only at targets in front: forward · direction above this
  float weightChangeSpeed = 4.0f;  // 1/s, how fast the weight follows its goal
};

// The walk and run cycle. A cycle is two steps; its length grows with speed from `walkCycle` at
// `walkSpeed` to `runCycle` at `runSpeed` so that the planted foot stays on the ground.
struct BotGait {
  float walkSpeed = 1.5f;   // m/s
  float walkCycle = 1.3f;   // metres per cycle at walkSpeed
  float runSpeed = 4.0f;    // m/s
  float runCycle = 2.3f;    // metres per cycle at runSpeed and above
  float stepHeight = 0.12f; // metres the swinging foot lifts at walking speed
  float armSwing = 12.0f;   // degrees of the free arm's swing at walking speed
};

struct BotGrenadeSettings {
  float damage = 90.0f;   // hit points at the centre of the burst
  float speed = 14.0f;    // m/s at launch
  int amount = 2;         // grenades per life
};

struct BotSounds {
  std::string bodyHit = "hit_flesh";
  std::string headHit = "hit_head";
  std::string bodyDie = "death_1";
  std::string headDie = "death_2";
};

struct BotTemplate {
  static constexpr std::string_view AssetName = "Bots/BotTemplate";

  std::string body = "Player/PlayerBody";  // the character layout asset of the body
  std::vector<BotHitBoxLayout> hitBoxes;
  std::vector<BonePaint> paint;
  BotSidePalettes sides;
  float rotationSpeed = 8.0f;      // aim turn factor per second (slerp share per second)
  float aimTargetHeight = 1.25f;   // metres above the feet: where others aim
  float viewPointHeight = 1.62f;   // metres above the feet: the eyes for line-of-sight tests
  float agentHeight = 1.8f;        // metres: the body's height as the aim assistance sees it
  float zoneRadius = 0.3f;         // metres: the body's half width as the aim assistance sees it
  float headZoneRadius = 0.15f;    // metres: the head's
  BotGrenadeSettings grenade;
  BotRigWeights rig;
  BotGait gait;
  BotSounds sounds;

  const SidePalette& Palette(BotSide side) const { return sides.Of(side); }
  BodyPaint PaintOf(HumanBodyBones bone) const;

  // The shipped template, or the defaults (logged once) when the asset is missing or broken.
  static const BotTemplate& Instance();
  static void Override(BotTemplate value);
  // Checks every value's range, that hit-box ids are unique and that exactly one box is the head.
  static bool FromJson(const nlohmann::json& json, BotTemplate& out, std::string& error);
};
