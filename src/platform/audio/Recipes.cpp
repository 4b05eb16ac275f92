// The table of named clips. Names are stable: game content refers to them.
#include <array>

#include "platform/audio/Clips.h"
#include "platform/audio/Dsp.h"
#include "platform/audio/Effects.h"

namespace Engine::Audio {

namespace {

using namespace Effects;
using Dsp::Frames;

// seed, length, crack(level, decay), body(level, from, to, sweep, decay), thump(level, from, to,
// sweep, decay), tail(level, decay, Hz), echo(level, delay), drive
constexpr ShotSpec kAuto{11, 0.5f, 0.6f, 0.002f, 1.0f, 8000, 900, 0.03f, 0.045f,
                         0.8f, 140, 55, 0.02f, 0.06f, 0.25f, 0.14f, 1800, 0.15f, 0.09f, 2.0f};
// The values are positional, so they must follow the column order listed above; a number added or
// dropped in the middle shifts the meaning of those after it. Against kAuto this one is shorter,
// its body sweeps from 9500 instead of 8000 Hz, and its thump is weaker and higher, which makes
// each shot brighter and lighter.
constexpr ShotSpec kBurst{23, 0.45f, 0.7f, 0.0015f, 1.0f, 9500, 1400, 0.025f, 0.035f,
                          0.6f, 170, 70, 0.015f, 0.045f, 0.2f, 0.11f, 2200, 0.12f, 0.075f, 2.2f};
// Machine gun: a heavier, lower body and thump than the rifle with a longer tail, still short
// enough for a high rate of fire.
constexpr ShotSpec kMachineGun{61, 0.6f, 0.55f, 0.0025f, 1.0f, 6500, 700, 0.035f, 0.055f,
                               1.0f, 120, 45, 0.025f, 0.08f, 0.3f, 0.18f, 1500, 0.18f, 0.1f, 2.4f};
// The lightest of the six shots: the shortest clip, the weakest thump (0.45) at the highest pitch
// (200 to 90 Hz) and the lowest drive. Its crack level of 0.8 is second only to the sniper's, so
// the attack stays sharp.
constexpr ShotSpec kPistol{37, 0.4f, 0.8f, 0.0012f, 0.9f, 7000, 1600, 0.02f, 0.028f,
                           0.45f, 200, 90, 0.012f, 0.035f, 0.15f, 0.09f, 2500, 0.1f, 0.06f, 1.8f};
// The widest blast: the body sweep starts and ends lowest (6000 to 500 Hz) and has the longest
// decay (0.09), and the drive of 2.6 is the highest in the table.
constexpr ShotSpec kShotgun{41, 0.9f, 0.7f, 0.003f, 1.0f, 6000, 500, 0.05f, 0.09f,
                            1.0f, 110, 42, 0.03f, 0.12f, 0.35f, 0.25f, 1200, 0.2f, 0.12f, 2.6f};
constexpr ShotSpec kSniper{53, 1.6f, 1.0f, 0.0015f, 1.0f, 10000, 700, 0.04f, 0.07f,
                           1.0f, 95, 35, 0.03f, 0.14f, 0.3f, 0.45f, 1000, 0.3f, 0.22f, 2.4f};

// The length member of each voice also sets the frame count of its recipe, so changing it here
// moves both. The explosions below write their length twice as a literal, and there both copies
// must be changed together.
constexpr VoiceSpec kDeath1{201, 0.8f, 210, 110, 700, 1150, 2500, 0.15f};
constexpr VoiceSpec kDeath2{202, 0.7f, 165, 85, 500, 850, 2400, 0.2f};
constexpr VoiceSpec kHurt1{203, 0.25f, 185, 150, 650, 1100, 2500, 0.25f};
constexpr VoiceSpec kHurt2{204, 0.22f, 235, 190, 550, 950, 2450, 0.3f};

// Each recipe states its length, which a silent clip takes without running the synthesis.
const std::array kRecipes = {
    ClipRecipe{"shot_auto", 1, Frames(kAuto.length), [] { return Shot(kAuto); }},
    ClipRecipe{"shot_burst", 1, Frames(kBurst.length), [] { return Shot(kBurst); }},
    ClipRecipe{"shot_mg", 1, Frames(kMachineGun.length), [] { return Shot(kMachineGun); }},
    ClipRecipe{"shot_pistol", 1, Frames(kPistol.length), [] { return Shot(kPistol); }},
    ClipRecipe{"shot_shotgun", 1, Frames(kShotgun.length), [] { return Shot(kShotgun); }},
    ClipRecipe{"shot_sniper", 1, Frames(kSniper.length), [] { return Shot(kSniper); }},
    ClipRecipe{"knife_swing", 1, Frames(0.28f), KnifeSwing},
    ClipRecipe{"grenade_throw", 1, Frames(0.5f), GrenadeThrow},
    ClipRecipe{"launcher_thump", 1, Frames(0.55f), LauncherThump},
    ClipRecipe{"reload_mag_out", 1, Frames(0.24f), MagazineOut},
    ClipRecipe{"reload_mag_in", 1, Frames(0.22f), MagazineIn},
    ClipRecipe{"reload_bolt", 1, Frames(0.42f), Bolt},
    ClipRecipe{"reload_shell_insert", 1, Frames(0.16f), ShellInsert},
    ClipRecipe{"dry_fire", 1, Frames(0.09f), DryFire},
    ClipRecipe{"weapon_draw", 1, Frames(0.25f), WeaponDraw},
    ClipRecipe{"hit_flesh", 1, Frames(0.26f), [] { return HitFlesh(161, 100.0f, 1100.0f, 0.0f); }},
    ClipRecipe{"hit_head", 1, Frames(0.26f), [] { return HitFlesh(163, 150.0f, 1900.0f, 1.6f); }},
    ClipRecipe{"hit_armor", 1, Frames(0.5f), HitArmor},
    ClipRecipe{"death_1", 1, Frames(kDeath1.length), [] { return Voice(kDeath1); }},
    ClipRecipe{"death_2", 1, Frames(kDeath2.length), [] { return Voice(kDeath2); }},
    ClipRecipe{"hurt_1", 1, Frames(kHurt1.length), [] { return Voice(kHurt1); }},
    ClipRecipe{"hurt_2", 1, Frames(kHurt2.length), [] { return Voice(kHurt2); }},
    ClipRecipe{"explosion_1", 1, Frames(2.2f), [] { return Explosion(71, 2.2f, 1.0f); }},
    ClipRecipe{"explosion_2", 1, Frames(1.6f), [] { return Explosion(83, 1.6f, 0.7f); }},
    ClipRecipe{"footstep_1", 1, Frames(0.2f), [] { return Footstep(301); }},
    ClipRecipe{"footstep_2", 1, Frames(0.2f), [] { return Footstep(302); }},
    ClipRecipe{"footstep_3", 1, Frames(0.2f), [] { return Footstep(303); }},
    ClipRecipe{"footstep_4", 1, Frames(0.2f), [] { return Footstep(304); }},
    ClipRecipe{"ui_click", 1, Frames(0.06f), UiClick},
    ClipRecipe{"ui_confirm", 1, Frames(0.3f), [] { return Blip({880.0f, 1318.5f}, 0.06f, 0.08f, 0.3f, false); }},
    ClipRecipe{"ui_back", 1, Frames(0.3f), [] { return Blip({1318.5f, 880.0f}, 0.06f, 0.08f, 0.3f, false); }},
    ClipRecipe{"ui_reward", 1, Frames(0.9f), [] { return Blip({1046.5f, 1318.5f, 1568.0f, 2093.0f}, 0.07f, 0.25f, 0.9f, true); }},
    ClipRecipe{"music_loop", 2, MusicLoopFrames(), MusicLoop},
};

}  // namespace

// The span points into a table that lives as long as the process, so callers may keep it. The
// table's initialiser calls ordinary functions, so it should not be read from another file's
// static initialisers. Listing the recipes renders nothing: synthesis runs when an entry's
// function is called.
std::span<const ClipRecipe> Recipes() { return kRecipes; }

}  // namespace Engine::Audio
