#pragma once
// The synthesisers behind the named clips (see Clips.h). Mono, 48 kHz, peak-normalised.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Engine::Audio::Effects {

// A gunshot: a broadband crack, a body of noise through a closing low-pass, a pitched thump,
// a darker tail and two slap-back echoes, summed through a saturator.
struct ShotSpec {
  std::uint32_t seed;
  float length;                                          // seconds
  float crack, crackDecay;                               // level, seconds
  float body, bodyStartHz, bodyEndHz, bodySweep, bodyDecay;
  float thump, thumpStartHz, thumpEndHz, thumpSweep, thumpDecay;
  float tail, tailDecay, tailHz;
  float echo, echoDelay;                                 // level, seconds
  float drive;                                           // saturation, > 0
};
std::vector<float> Shot(const ShotSpec& spec);

// A voiced cry: a sawtooth glottis with a falling pitch through three formant filters.
struct VoiceSpec {
  std::uint32_t seed;
  float length, startHz, endHz;
  float f1, f2, f3;  // formant centres, Hz
  float breath;      // noise in the source
};
std::vector<float> Voice(const VoiceSpec& spec);

std::vector<float> LauncherThump();
std::vector<float> KnifeSwing();
std::vector<float> GrenadeThrow();
std::vector<float> MagazineOut();
std::vector<float> MagazineIn();
std::vector<float> Bolt();
std::vector<float> ShellInsert();
std::vector<float> DryFire();
std::vector<float> WeaponDraw();
std::vector<float> HitFlesh(std::uint32_t seed, float thudHz, float squelchHz, float crack);
std::vector<float> HitArmor();
std::vector<float> Explosion(std::uint32_t seed, float length, float size);
std::vector<float> Footstep(std::uint32_t seed);
// Notes (Hz) one after another `spacing` seconds apart, triangle tones or FM bells.
std::vector<float> Blip(std::initializer_list<float> notes, float spacing, float decay, float length, bool bell);
std::vector<float> UiClick();

// The music loop: interleaved stereo, loops without a seam, MusicLoopFrames() frames long.
std::vector<float> MusicLoop();
int MusicLoopFrames();

}  // namespace Engine::Audio::Effects
