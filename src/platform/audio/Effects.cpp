// Sound effect recipes. Each is a short mono clip built from noise, oscillators and filters, then
// shaped and normalised; the same recipe always gives the same samples.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Dsp.h"
#include "platform/audio/Effects.h"

namespace Engine::Audio::Effects {

using namespace Dsp;

namespace {

constexpr float kPeak = 0.89f;  // -1 dBFS

// Scaling comes before the fades, so the peak is set from the unfaded sound and may end lower if
// it lies at an edge. The fade-in lasts 24 frames, short enough to keep attacks sharp; clips with
// long tails pass a longer fade-out.
std::vector<float> Finish(std::vector<float> s, float peak = kPeak, float fadeOut = 0.02f) {
  Normalize(s, peak);
  FadeEdges(s, 1, 0.0005f, fadeOut);
  return s;
}

// Bandpassed noise burst with a resonant ring: the basic mechanical click.
std::vector<float> Click(std::uint32_t seed, float hz, float q, float decay, float length) {
  Noise noise(seed);
  Biquad band;
  band.Set(Biquad::Kind::BandPass, hz, q);
  std::vector<float> s(static_cast<std::size_t>(Frames(length)));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    // The noise dies at 0.3 of the decay time, leaving mostly the filter's own ring under the
    // outer envelope. With a decay of 0.01 the noise has a time constant of 3 ms. A higher q rings
    // longer and sounds more tonal.
    const float excite = noise.White() * AttackDecay(t, 0.0003f, decay * 0.3f);
    s[i] = band.Process(excite) * 4.0f * AttackDecay(t, 0.0003f, decay);
  }
  return s;
}

// A damped low sine: the body of a knock or thud.
std::vector<float> Knock(float startHz, float endHz, float decay, float length) {
  Oscillator osc;
  std::vector<float> s(static_cast<std::size_t>(Frames(length)));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    // Pitch and volume share one time constant, so the tone settles towards endHz just as it
    // fades.
    s[i] = osc.Next(Glide(t, startHz, endHz, decay)) * AttackDecay(t, 0.001f, decay);
  }
  return s;
}

// Noise through a bandpass under a bell envelope: scrapes, slides, cloth, whooshes.
std::vector<float> Swish(std::uint32_t seed, float lowHz, float highHz, float q, float length, float shape) {
  Noise noise(seed);
  Biquad band;
  std::vector<float> s(static_cast<std::size_t>(Frames(length)));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float x = static_cast<float>(i) / static_cast<float>(s.size());
    // x stays below 1, so the sine never goes negative and a fractional power is defined. A larger
    // `shape` narrows the bell.
    const float bell = std::pow(std::sin(kPi * x), shape);
    // Retuned every 32 samples, 1500 times a second, because Set needs a sine and a cosine. Sample
    // 0 always tunes the filter before its first use. The centre follows the bell, rising from
    // lowHz to highHz and back.
    if (i % 32 == 0) band.Set(Biquad::Kind::BandPass, lowHz + (highHz - lowHz) * bell, q);
    s[i] = band.Process(noise.White()) * bell * 3.0f;
  }
  return s;
}

// A silent canvas for layering parts with At. When a sound's length changes, the `frames` stated
// in its ClipRecipe must change too, since silent clips take their length from there: 0.24 s is
// 11520 frames.
std::vector<float> Empty(float length) { return std::vector<float>(static_cast<std::size_t>(Frames(length)), 0.0f); }
// `seconds` is the start time within dst; a part that runs past the end lengthens dst.
void At(std::vector<float>& dst, const std::vector<float>& part, float seconds, float gain) {
  MixInto(dst, part, Frames(seconds), gain);
}

}  // namespace

// Layers a high-passed crack, a body whose low-pass sweeps down, a slow tail and a sine thump,
// then saturates the sum and adds two echoes. The decay and sweep times are divisors and must not
// be zero, and neither may the drive.
std::vector<float> Shot(const ShotSpec& p) {
  Noise noise(p.seed);
  Biquad body, tail, crackFilter, echoFilter;
  crackFilter.Set(Biquad::Kind::HighPass, 2500.0f, 0.7f);
  tail.Set(Biquad::Kind::LowPass, p.tailHz, 0.7f);
  echoFilter.Set(Biquad::Kind::LowPass, 1500.0f, 0.7f);
  Oscillator thump;
  const int frames = Frames(p.length);
  std::vector<float> dry(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const float t = Seconds(i);
    // One noise value feeds all three filters, so the layers share an onset and blend into one
    // sound.
    const float white = noise.White();
    if (i % 32 == 0) body.Set(Biquad::Kind::LowPass, Glide(t, p.bodyStartHz, p.bodyEndHz, p.bodySweep), 0.9f);
    const float crack = crackFilter.Process(white) * p.crack * std::exp(-t / p.crackDecay);
    const float b = body.Process(white) * p.body * AttackDecay(t, 0.0004f, p.bodyDecay);
    const float th = thump.Next(Glide(t, p.thumpStartHz, p.thumpEndHz, p.thumpSweep)) * p.thump *
                     AttackDecay(t, 0.001f, p.thumpDecay);
    // Holds the tail back for the first 12 ms, so it does not blur the crack; at 6 ms it is at
    // half strength.
    const float onset = std::min(1.0f, t / 0.012f);
    const float tl = tail.Process(white) * p.tail * onset * std::exp(-t / p.tailDecay);
    // Dividing by FastTanh(drive) maps a sum of 1 back to 1, so drive mainly changes the
    // saturation and not the level.
    dry[static_cast<std::size_t>(i)] = FastTanh((crack + b + th + tl) * p.drive) / FastTanh(p.drive);
  }
  // Slap-back echoes from nearby walls, darker than the shot itself.
  std::vector<float> out = dry;
  for (int e = 0; e < 2; ++e) {
    // The echoes fall at 1 and 2.7 times echoDelay: 0.1 s gives 0.1 s and 0.27 s, the second at
    // 45% of the first one's gain. An echo of 0 skips both.
    const float delay = p.echoDelay * (1.0f + 1.7f * static_cast<float>(e));
    const float gain = p.echo * (e == 0 ? 1.0f : 0.45f);
    if (gain <= 0.0f) continue;
    const int offset = Frames(delay);
    // Clears the memory left by the first echo, which would otherwise leak into the start of the
    // second.
    echoFilter.Reset();
    // Reads from `dry`, so the second echo does not repeat the first. Whatever would fall past the
    // clip's end is cut, and the 50 ms fade in Finish softens that cut.
    for (int i = offset; i < frames; ++i)
      out[static_cast<std::size_t>(i)] += echoFilter.Process(dry[static_cast<std::size_t>(i - offset)]) * gain;
  }
  return Finish(std::move(out), kPeak, 0.05f);
}

std::vector<float> LauncherThump() {
  Noise noise(61);
  Oscillator tone, tube;
  Biquad puff;
  puff.Set(Biquad::Kind::LowPass, 700.0f, 0.8f);
  std::vector<float> s(static_cast<std::size_t>(Frames(0.55f)));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float body = tone.Next(Glide(t, 230.0f, 65.0f, 0.035f)) * AttackDecay(t, 0.002f, 0.11f);
    const float ring = tube.Next(Glide(t, 420.0f, 330.0f, 0.05f)) * 0.25f * AttackDecay(t, 0.004f, 0.06f);
    const float air = puff.Process(noise.White()) * 0.9f * AttackDecay(t, 0.003f, 0.07f);
    // Saturation glues the falling tone, the weaker ring above it and the puff of noise together.
    // The click is added afterwards and so keeps its sharp edge.
    s[i] = FastTanh((body + ring + air) * 1.6f);
  }
  At(s, Click(62, 1800.0f, 5.0f, 0.01f, 0.05f), 0.0f, 0.5f);
  return Finish(std::move(s), kPeak, 0.06f);
}

std::vector<float> KnifeSwing() {
  std::vector<float> s = Swish(71, 450.0f, 3200.0f, 1.6f, 0.28f, 3.0f);
  // A brighter, quieter layer that starts 40 ms late and ends at 0.24 s, inside the 0.28 s base,
  // so the clip does not grow.
  At(s, Swish(72, 2000.0f, 6000.0f, 2.5f, 0.2f, 4.0f), 0.04f, 0.35f);
  return Finish(std::move(s), 0.7f);
}

std::vector<float> GrenadeThrow() {
  std::vector<float> s = Empty(0.5f);
  // The pin: a bright metallic tick with an FM ring.
  Oscillator mod;
  std::vector<float> pin(static_cast<std::size_t>(Frames(0.08f)));
  for (std::size_t i = 0; i < pin.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    // The modulator runs at 1.41 times the carrier, a ratio that gives inharmonic, metallic
    // overtones. Its depth falls from 2 with a 10 ms time constant, leaving a nearly pure 2800 Hz
    // tone.
    const float m = mod.Next(2800.0f * 1.41f) * 2.0f * std::exp(-t / 0.01f);
    pin[i] = std::sin(kTwoPi * 2800.0f * t + m) * std::exp(-t / 0.018f);
  }
  At(s, pin, 0.0f, 0.5f);
  At(s, Click(81, 4200.0f, 6.0f, 0.006f, 0.03f), 0.0f, 0.6f);
  // Runs from 0.12 s to 0.46 s, after the 80 ms pin has ended.
  At(s, Swish(82, 280.0f, 1400.0f, 1.2f, 0.34f, 2.5f), 0.12f, 1.0f);
  return Finish(std::move(s), 0.75f);
}

std::vector<float> MagazineOut() {
  std::vector<float> s = Empty(0.24f);
  At(s, Click(101, 2600.0f, 8.0f, 0.008f, 0.04f), 0.0f, 1.0f);
  // The slide starts 12 ms in, under the end of the first click, and is over at 82 ms, just before
  // the second click at 90 ms.
  At(s, Swish(102, 2200.0f, 3400.0f, 2.0f, 0.07f, 1.0f), 0.012f, 0.45f);
  At(s, Click(103, 1500.0f, 6.0f, 0.012f, 0.06f), 0.09f, 0.8f);
  return Finish(std::move(s), 0.8f);
}

std::vector<float> MagazineIn() {
  std::vector<float> s = Empty(0.22f);
  At(s, Knock(300.0f, 220.0f, 0.03f, 0.1f), 0.0f, 0.7f);
  At(s, Click(111, 900.0f, 4.0f, 0.02f, 0.06f), 0.0f, 0.8f);
  At(s, Click(112, 3200.0f, 10.0f, 0.006f, 0.03f), 0.06f, 1.0f);
  // Only 288 frames after the previous click, so the two overlap and are heard as one two-part
  // snap.
  At(s, Click(113, 2000.0f, 8.0f, 0.01f, 0.04f), 0.066f, 0.7f);
  return Finish(std::move(s), 0.85f);
}

// Two movements, each a click with a slide and then a stop. The second slide ends at 0.26 s,
// exactly where the last click and its knock begin; move those three together.
std::vector<float> Bolt() {
  std::vector<float> s = Empty(0.42f);
  At(s, Click(121, 1800.0f, 6.0f, 0.01f, 0.05f), 0.0f, 0.9f);
  At(s, Swish(122, 1800.0f, 3000.0f, 1.8f, 0.08f, 1.0f), 0.01f, 0.5f);
  At(s, Click(123, 1200.0f, 5.0f, 0.015f, 0.06f), 0.12f, 0.8f);
  At(s, Swish(124, 2000.0f, 3200.0f, 1.8f, 0.06f, 1.0f), 0.2f, 0.4f);
  At(s, Click(125, 2200.0f, 7.0f, 0.012f, 0.06f), 0.26f, 1.0f);
  At(s, Knock(190.0f, 150.0f, 0.025f, 0.1f), 0.26f, 0.6f);
  return Finish(std::move(s), 0.85f);
}

std::vector<float> ShellInsert() {
  std::vector<float> s = Empty(0.16f);
  At(s, Click(131, 2400.0f, 6.0f, 0.008f, 0.04f), 0.0f, 1.0f);
  // The 4 ms delay lets the click lead before the lower knock fills in beneath it.
  At(s, Knock(420.0f, 380.0f, 0.02f, 0.08f), 0.004f, 0.5f);
  At(s, Swish(132, 1500.0f, 2500.0f, 1.5f, 0.04f, 1.0f), 0.01f, 0.3f);
  return Finish(std::move(s), 0.8f);
}

std::vector<float> DryFire() {
  std::vector<float> s = Empty(0.09f);
  At(s, Click(141, 1900.0f, 9.0f, 0.006f, 0.03f), 0.0f, 1.0f);
  At(s, Knock(650.0f, 600.0f, 0.008f, 0.03f), 0.0f, 0.4f);
  // The clip is just 90 ms long, so it takes a 10 ms fade instead of the default 20 ms, and a
  // lower peak than the louder sounds.
  return Finish(std::move(s), 0.6f, 0.01f);
}

std::vector<float> WeaponDraw() {
  std::vector<float> s = Swish(151, 700.0f, 1600.0f, 0.8f, 0.2f, 1.5f);
  // The clicks run past the 0.2 s swish: the last ends at 0.25 s, so the finished clip has 12000
  // frames, not 9600.
  At(s, Click(152, 2800.0f, 7.0f, 0.008f, 0.04f), 0.18f, 1.0f);
  At(s, Click(153, 1600.0f, 5.0f, 0.012f, 0.05f), 0.2f, 0.6f);
  return Finish(std::move(s), 0.7f);
}

// Mixes a falling thud, low-passed noise and a wobbling wet band, all from one noise stream.
// `crack` is the gain of the optional bone layer, and 0 leaves it out.
std::vector<float> HitFlesh(std::uint32_t seed, float thudHz, float squelchHz, float crack) {
  Noise noise(seed);
  Biquad low, squelch;
  low.Set(Biquad::Kind::LowPass, 600.0f, 0.7f);
  Oscillator thud, wobble;
  std::vector<float> s(static_cast<std::size_t>(Frames(0.26f)));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float white = noise.White();
    // The wobble advances once per 32 samples, so its 9 Hz is multiplied by 32 to keep the real
    // rate. Both numbers must change together. It moves the band by up to 27% either way.
    if (i % 32 == 0) squelch.Set(Biquad::Kind::BandPass, squelchHz * (1.0f + 0.27f * wobble.Next(9.0f * 32.0f)), 3.0f);
    const float body = thud.Next(Glide(t, thudHz, thudHz * 0.6f, 0.03f)) * AttackDecay(t, 0.001f, 0.05f);
    const float mass = low.Process(white) * 1.2f * AttackDecay(t, 0.001f, 0.04f);
    const float wet = squelch.Process(white) * 2.0f * AttackDecay(t, 0.004f, 0.06f);
    s[i] = FastTanh((body + mass + wet) * 1.5f);
  }
  // A hit on bone: a hard knock on top of the flesh.
  if (crack > 0.0f) {
    // Mixed in after saturation to stay hard-edged. The seeds next to the caller's give these
    // clicks noise that differs from the flesh layer's.
    At(s, Click(seed + 1, 3000.0f, 2.0f, 0.004f, 0.03f), 0.0f, crack);
    At(s, Click(seed + 2, 1700.0f, 5.0f, 0.02f, 0.08f), 0.002f, crack);
  }
  return Finish(std::move(s));
}

std::vector<float> HitArmor() {
  Noise noise(171);
  Biquad hiss;
  hiss.Set(Biquad::Kind::HighPass, 3000.0f, 0.7f);
  Oscillator mod, partial;
  std::vector<float> s(static_cast<std::size_t>(Frames(0.5f)));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    // The modulation fades with a 50 ms time constant while the bell rings for 160 ms, so the
    // sound starts as a clang and settles into a plain 1850 Hz tone.
    const float index = 3.0f * std::exp(-t / 0.05f);
    const float bell = std::sin(kTwoPi * 1850.0f * t + index * mod.Next(1850.0f * 2.76f)) * std::exp(-t / 0.16f);
    const float second = partial.Next(3170.0f) * 0.45f * std::exp(-t / 0.1f);
    const float tick = hiss.Process(noise.White()) * 1.5f * std::exp(-t / 0.003f);
    s[i] = bell + second + tick;
  }
  // At 0.5 s the bell is still at about 4% of its level, so a 50 ms fade closes it without a step.
  return Finish(std::move(s), 0.8f, 0.05f);
}

// Sends a sawtooth mixed with breath noise through three parallel band-passes, which give it a
// vowel-like colour. `length` scales the pitch glide and the envelope as well, so a longer voice
// is stretched and not just extended.
std::vector<float> Voice(const VoiceSpec& p) {
  Noise noise(p.seed);
  Oscillator glottis(Oscillator::Shape::Saw), vibrato;
  Biquad f1, f2, f3;
  const int frames = Frames(p.length);
  std::vector<float> s(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const float t = Seconds(i);
    const float x = t / p.length;
    if (i % 32 == 0) {
      // The two lower bands slide down over the clip by 25% and 20%, while the third stays put. A
      // first band at 800 Hz ends near 600 Hz.
      f1.Set(Biquad::Kind::BandPass, p.f1 * (1.0f - 0.25f * x), 6.0f);
      f2.Set(Biquad::Kind::BandPass, p.f2 * (1.0f - 0.2f * x), 8.0f);
      f3.Set(Biquad::Kind::BandPass, p.f3, 10.0f);
    }
    // The glide covers about 94% of its way by the end. Vibrato is stepped every sample, so 5.5 is
    // its true rate in Hz; it bends the pitch by 2%.
    const float pitch = Glide(t, p.startHz, p.endHz, p.length * 0.35f) * (1.0f + 0.02f * vibrato.Next(5.5f));
    const float source = glottis.Next(pitch) + noise.White() * p.breath;
    // Rises over 40 ms, then falls to nearly zero at the end. x stays below 1, which keeps the
    // base of the fractional power positive.
    const float env = std::min(1.0f, t / 0.04f) * std::pow(1.0f - x, 1.5f);
    s[static_cast<std::size_t>(i)] = (f1.Process(source) + 0.6f * f2.Process(source) + 0.25f * f3.Process(source)) * env;
  }
  return Finish(std::move(s), 0.8f, 0.04f);
}

// `size` stretches the sweep and the decays of body, sub-bass, tail and debris, while the opening
// crack stays at 6 ms. It is a divisor and must be above 0.
std::vector<float> Explosion(std::uint32_t seed, float length, float size) {
  Noise noise(seed);
  Biquad rumble, crackle, tailFilter, crackFilter;
  crackFilter.Set(Biquad::Kind::HighPass, 1500.0f, 0.7f);
  crackle.Set(Biquad::Kind::BandPass, 3000.0f, 2.0f);
  tailFilter.Set(Biquad::Kind::LowPass, 140.0f, 0.7f);
  Oscillator sub;
  const int frames = Frames(length);
  std::vector<float> s(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const float t = Seconds(i);
    const float white = noise.White();
    if (i % 32 == 0) rumble.Set(Biquad::Kind::LowPass, Glide(t, 2600.0f, 180.0f, 0.12f * size), 0.8f);
    const float crack = crackFilter.Process(white) * 1.2f * std::exp(-t / 0.006f);
    const float body = rumble.Process(white) * 1.6f * AttackDecay(t, 0.002f, 0.35f * size);
    const float low = sub.Next(Glide(t, 75.0f, 28.0f, 0.15f)) * 0.9f * AttackDecay(t, 0.003f, 0.45f * size);
    // The 50 ms rise lets the crack and body come first, with the rumble swelling behind them.
    const float tail = tailFilter.Process(white) * 2.5f * std::min(1.0f, t / 0.05f) * std::exp(-t / (0.8f * size));
    // Debris: sparse impulses, thinning out as the blast settles.
    const float chance = 0.004f * std::exp(-t / (0.5f * size));
    // A starting chance of 0.004 per sample means about 192 impulses a second. The strength is
    // drawn just on a hit, so each hit shifts the later noise; the result still repeats for the
    // same seed, but changing the order of draws changes the whole sound.
    const float impulse = (noise.White() * 0.5f + 0.5f) < chance ? noise.White() * 6.0f : 0.0f;
    const float debris = crackle.Process(impulse) * std::min(1.0f, t / 0.03f);
    s[static_cast<std::size_t>(i)] = FastTanh((crack + body + low + tail + debris) * 2.2f);
  }
  // FadeEdges caps the 0.3 s fade at half the clip, so it applies in full from a length of 0.6 s.
  return Finish(std::move(s), kPeak, 0.3f);
}

std::vector<float> Footstep(std::uint32_t seed) {
  // Chooses this step's character, apart from the generator that makes its samples. The draws
  // happen in a fixed order, so adding or moving one alters every footstep.
  Noise vary(seed);
  const float scuffHz = vary.Uniform(1800.0f, 3600.0f);
  const float scuffAt = vary.Uniform(0.012f, 0.03f);
  const float heelHz = vary.Uniform(60.0f, 85.0f);
  // A different seed, for example 22 for step seed 3, keeps the sample noise from replaying the
  // values already used for the character.
  Noise noise(seed * 7 + 1);
  Biquad heel, scuff;
  heel.Set(Biquad::Kind::LowPass, vary.Uniform(220.0f, 320.0f), 0.8f);
  scuff.Set(Biquad::Kind::BandPass, scuffHz, 1.0f);
  Oscillator thud;
  std::vector<float> s(static_cast<std::size_t>(Frames(0.2f)));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float white = noise.White();
    const float h = heel.Process(white) * 2.0f * AttackDecay(t, 0.002f, 0.025f) +
                    thud.Next(heelHz) * 0.5f * AttackDecay(t, 0.002f, 0.02f);
    // AttackDecay returns 0 for negative time, so the scuff stays silent until scuffAt, 12 to 30
    // ms after the heel lands.
    const float sc = scuff.Process(white) * 1.2f * AttackDecay(t - scuffAt, 0.005f, 0.03f);
    s[i] = h + sc;
  }
  return Finish(std::move(s), 0.6f);
}

// Plays the notes `spacing` seconds apart, letting them overlap, as bell-like FM tones or plain
// triangles. Each note must start before `length` ends.
std::vector<float> Blip(std::initializer_list<float> notes, float spacing, float decay, float length, bool bell) {
  std::vector<float> s = Empty(length);
  float at = 0.0f;
  for (float hz : notes) {
    Oscillator tone(Oscillator::Shape::Triangle), mod;
    // After six decay times a note is down to about 0.25%, so nothing audible is lost by stopping
    // there; a late note is cut at the clip's end instead.
    std::vector<float> n(static_cast<std::size_t>(Frames(std::min(length - at, decay * 6.0f))));
    for (std::size_t i = 0; i < n.size(); ++i) {
      const float t = Seconds(static_cast<int>(i));
      // The modulator at 3.5 times the note loses depth with a 50 ms time constant, so the strike
      // is bright and the ring is mellow.
      const float fm = bell ? std::sin(kTwoPi * hz * t + 1.5f * std::exp(-t / 0.05f) * mod.Next(hz * 3.5f)) : 0.0f;
      n[i] = (bell ? fm : tone.Next(hz)) * AttackDecay(t, 0.002f, decay);
    }
    At(s, n, at, 1.0f);
    at += spacing;
  }
  return Finish(std::move(s), 0.5f, 0.01f);
}

std::vector<float> UiClick() {
  std::vector<float> s = Blip({1600.0f}, 0.0f, 0.012f, 0.06f, false);
  At(s, Click(191, 5000.0f, 1.0f, 0.002f, 0.01f), 0.0f, 0.3f);
  // Blip already returned a finished sound, but the added click changes its peak, so the mix is
  // brought back to 0.5 and its edges are faded again.
  return Finish(std::move(s), 0.5f, 0.01f);
}

}  // namespace Engine::Audio::Effects
