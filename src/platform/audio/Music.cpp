// The music loop: eight bars in A minor at 126 beats per minute, sequenced on a sixteenth-note
// grid: kick, snare and hats, a pulsing saw bass, a detuned pad under a reverb and a plucked
// arpeggio through a ping-pong delay. The render is circular (tails past the end are folded back
// onto the start), so the loop repeats without a seam. The tail must stay shorter than the loop.
#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/Dsp.h"
#include "platform/audio/Effects.h"

namespace Engine::Audio::Effects {

using namespace Dsp;

namespace {

constexpr float kBpm = 126.0f;
// Rounded once to whole frames, so every step position is an exact integer product and cannot
// drift. At a kRate of 48000 the 5714.29 frames become 5714.
constexpr int kStepFrames = static_cast<int>(kRate * 60.0f / kBpm / 4.0f + 0.5f);  // one sixteenth
constexpr int kBars = 8;
constexpr int kSteps = kBars * 16;
constexpr int kLoopFrames = kSteps * kStepFrames;
// The fold in MusicLoop subtracts the loop length just once, so a tail longer than the loop would
// index past its output.
constexpr int kTailFrames = static_cast<int>(kRate * 2.5f);

struct Chord {
  int root;                  // bass note (MIDI)
  std::array<int, 3> notes;  // pad voicing (MIDI)
};
// Am F C G | Am F Dm E
constexpr std::array<Chord, kBars> kChords = {{
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {40, {56, 59, 64}},
}};

struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
  // The pan works as a balance: the far side drops while the near side stays at gain, so 0.25
  // gives 0.75 on the left and 1 on the right. The offset must not be negative; samples past the
  // end are dropped.
  void Add(const std::vector<float>& mono, int offset, float gain, float pan) {
    const float l = gain * std::min(1.0f, 1.0f - pan), r = gain * std::min(1.0f, 1.0f + pan);
    const std::size_t start = static_cast<std::size_t>(offset);
    for (std::size_t i = 0; i < mono.size() && start + i < left.size(); ++i) {
      left[start + i] += mono[i] * l;
      right[start + i] += mono[i] * r;
    }
  }
};

// A saturated tone gliding between 165 and 47 Hz, plus a high-passed noise click with a 4 ms time
// constant. The click is added after FastTanh, so the body's saturation does not squash it.
std::vector<float> Kick() {
  Oscillator body;
  Noise noise(401);
  Biquad click;
  click.Set(Biquad::Kind::HighPass, 3000.0f, 0.7f);
  std::vector<float> s(static_cast<std::size_t>(Frames(0.42f)));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    s[i] = FastTanh(1.6f * body.Next(Glide(t, 165.0f, 47.0f, 0.035f)) * AttackDecay(t, 0.001f, 0.17f)) +
           click.Process(noise.White()) * 0.4f * std::exp(-t / 0.004f);
  }
  FadeEdges(s, 1, 0.0f, 0.05f);
  return s;
}

// The tone gets a decay of 0.05 against 0.11 for the noise, so the rattle outlasts the pitched
// part.
std::vector<float> Snare() {
  Oscillator tone(Oscillator::Shape::Triangle);
  Noise noise(402);
  Biquad high, band;
  high.Set(Biquad::Kind::HighPass, 1200.0f, 0.7f);
  band.Set(Biquad::Kind::Peak, 3800.0f, 1.0f, 6.0f);
  std::vector<float> s(static_cast<std::size_t>(Frames(0.32f)));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    const float body = tone.Next(Glide(t, 240.0f, 185.0f, 0.02f)) * 0.7f * AttackDecay(t, 0.001f, 0.05f);
    const float wires = band.Process(high.Process(noise.White())) * 0.7f * AttackDecay(t, 0.001f, 0.11f);
    s[i] = body + wires;
  }
  FadeEdges(s, 1, 0.0f, 0.05f);
  return s;
}

std::vector<float> Hat(std::uint32_t seed, float decay, float length) {
  Noise noise(seed);
  Biquad high, shine;
  high.Set(Biquad::Kind::HighPass, 7000.0f, 0.7f);
  shine.Set(Biquad::Kind::Peak, 10000.0f, 1.5f, 5.0f);
  std::vector<float> s(static_cast<std::size_t>(Frames(length)));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = Seconds(static_cast<int>(i));
    s[i] = shine.Process(high.Process(noise.White())) * AttackDecay(t, 0.0005f, decay);
  }
  FadeEdges(s, 1, 0.0f, 0.01f);
  return s;
}

void Drums(Stereo& out) {
  // Each hit is rendered once and then added wherever the pattern calls for it, which avoids
  // repeating the synthesis.
  const std::vector<float> kick = Kick(), snare = Snare();
  const std::vector<float> hat = Hat(403, 0.022f, 0.08f), open = Hat(404, 0.16f, 0.4f);
  for (int bar = 0; bar < kBars; ++bar) {
    const bool last = bar == kBars - 1;
    const bool busy = bar >= 4;
    for (int step = 0; step < 16; ++step) {
      const int at = (bar * 16 + step) * kStepFrames;
      // Odd-indexed bars add steps 6 and 11, and the last bar adds 14. Bar 7 is both, so it plays
      // 0, 6, 8, 11 and 14.
      const bool kickHere = step == 0 || step == 8 || (bar % 2 == 1 && (step == 6 || step == 11)) ||
                            (last && step == 14);
      if (kickHere) out.Add(kick, at, 0.95f, 0.0f);
      if (step == 4 || step == 12) out.Add(snare, at, 0.65f, -0.05f);
      // Three extra snares rising through 0.25, 0.35 and 0.45 lead back into the loop start.
      if (last && step >= 13) out.Add(snare, at, 0.25f + 0.1f * static_cast<float>(step - 13), -0.05f);
      // The closed hat plays eighths, louder on steps 2, 6, 10 and 14, and gives up step 14 of
      // even-indexed bars to the open hat.
      if (step % 2 == 0 && !(bar % 2 == 0 && step == 14)) out.Add(hat, at, step % 4 == 2 ? 0.32f : 0.2f, 0.25f);
      if (busy && step % 2 == 1) out.Add(hat, at, 0.1f, 0.3f);
      if (bar % 2 == 0 && step == 14) out.Add(open, at, 0.22f, 0.25f);
    }
  }
}

std::vector<float> BassNote(float hz, int frames) {
  Oscillator saw(Oscillator::Shape::Saw), sub;
  Biquad filter;
  std::vector<float> s(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const float t = Seconds(i);
    // The coefficients are refreshed every 16 frames to save work per sample. The cutoff falls
    // from 1620 Hz towards 220 and is near 735 after 0.07 s.
    if (i % 16 == 0) filter.Set(Biquad::Kind::LowPass, 220.0f + 1400.0f * std::exp(-t / 0.07f), 2.2f);
    const float release = std::min(1.0f, static_cast<float>(frames - i) / 240.0f);
    const float env = std::min(1.0f, t / 0.003f) * release * (0.75f + 0.25f * std::exp(-t / 0.1f));
    s[static_cast<std::size_t>(i)] = FastTanh(1.4f * (filter.Process(saw.Next(hz)) * 0.8f + sub.Next(hz) * 0.6f)) * env;
  }
  return s;
}

void Bass(Stereo& out) {
  constexpr std::array<int, 8> kSteps8 = {0, 2, 3, 6, 8, 10, 11, 14};
  constexpr std::array<int, 8> kOctave = {0, 0, 12, 0, 0, 0, 12, 0};
  // A note lasts 1.7 steps, so those on adjacent steps (2 and 3, 10 and 11) overlap by 0.7 of a
  // step while the others leave a gap before the next.
  const int gate = kStepFrames * 17 / 10;
  for (int bar = 0; bar < kBars; ++bar) {
    for (std::size_t n = 0; n < kSteps8.size(); ++n) {
      const float hz = MidiToHz(static_cast<float>(kChords[static_cast<std::size_t>(bar)].root + kOctave[n]));
      out.Add(BassNote(hz, gate), (bar * 16 + kSteps8[n]) * kStepFrames, 0.38f, 0.0f);
    }
  }
}

// One chord held for a bar plus its release: two detuned saws per note.
std::vector<float> PadChord(const Chord& chord, int hold, int release) {
  std::vector<float> s(static_cast<std::size_t>(hold + release), 0.0f);
  for (int note : chord.notes) {
    const float hz = MidiToHz(static_cast<float>(note));
    Oscillator a(Oscillator::Shape::Saw, 0.1f * static_cast<float>(note % 7)), c(Oscillator::Shape::Saw, 0.37f);
    for (int i = 0; i < hold + release; ++i) {
      const float t = Seconds(i);
      // Rises over 0.3 s, holds, then falls in a straight line across the release frames, which
      // lie past the bar and overlap the next chord's rise.
      const float env = std::min(1.0f, t / 0.3f) * (i < hold ? 1.0f : 1.0f - static_cast<float>(i - hold) / release);
      // The saws sit 0.35% above and below pitch, so at 220 Hz they beat about 1.5 times a second.
      s[static_cast<std::size_t>(i)] += (a.Next(hz * 1.0035f) + c.Next(hz * 0.9965f)) * env * 0.5f;
    }
  }
  return s;
}

// The pad bus with its reverb, as a stereo stem of the full render length.
Stereo Pad() {
  const int bar = 16 * kStepFrames;
  const int release = Frames(0.6f);
  std::vector<float> pad(static_cast<std::size_t>(kLoopFrames + release), 0.0f);
  std::vector<std::vector<float>> rendered(kBars);
  for (int b = 0; b < kBars; ++b) {
    // Bars with the same chord share one render.
    int same = b;
    for (int earlier = 0; earlier < b; ++earlier) {
      // Bar 4 takes bar 0's render and bar 5 takes bar 1's, so six chords are synthesised for
      // eight bars. The bass root is not compared, as the pad does not play it.
      if (kChords[static_cast<std::size_t>(earlier)].notes == kChords[static_cast<std::size_t>(b)].notes) same = earlier;
    }
    if (same == b) rendered[static_cast<std::size_t>(b)] = PadChord(kChords[static_cast<std::size_t>(b)], bar, release);
    MixInto(pad, rendered[static_cast<std::size_t>(same)], b * bar, 1.0f);
  }
  Biquad filter;
  Oscillator lfo;
  for (std::size_t i = 0; i < pad.size(); ++i) {
    // The LFO advances once per 32 frames, so its rate is multiplied by 32 to remain 0.125 Hz, an
    // 8 second sweep.
    if (i % 32 == 0) filter.Set(Biquad::Kind::LowPass, 1100.0f + 500.0f * lfo.Next(0.125f * 32.0f), 0.8f);
    pad[i] = filter.Process(pad[i]);
  }
  Stereo out(static_cast<std::size_t>(kLoopFrames + kTailFrames));
  out.Add(pad, 0, 0.16f, 0.0f);
  // The pad's width comes from the reverb.
  Reverb reverb(0.85f, 0.4f);
  for (std::size_t i = 0; i < out.left.size(); ++i) {
    float l, r;
    // Zeros go in once the pad ends, so the reverb can ring out through the tail.
    reverb.Process(i < pad.size() ? pad[i] : 0.0f, l, r);
    out.left[i] += l * 0.5f;
    out.right[i] += r * 0.5f;
  }
  return out;
}

void Arpeggio(Stereo& out) {
  constexpr std::array<int, 8> kOrder = {0, 1, 2, 3, 2, 1, 0, 2};
  const int noteFrames = kStepFrames * 2;
  std::vector<float> lead(static_cast<std::size_t>(kLoopFrames + noteFrames), 0.0f);
  for (int step = 0; step < kSteps; step += 2) {
    const Chord& chord = kChords[static_cast<std::size_t>(step / 16)];
    const int degree = kOrder[static_cast<std::size_t>((step / 2) % 8)];
    // Degree 3 is the first chord note an octave up, and then everything moves up another octave.
    // For the first chord the bar reads 69, 72, 76, 81, 76, 72, 69, 76.
    const int note = (degree == 3 ? chord.notes[0] + 12 : chord.notes[static_cast<std::size_t>(degree)]) + 12;
    const float level = step / 16 >= 4 ? 1.0f : 0.55f;
    Oscillator pulse(Oscillator::Shape::Square);
    Biquad filter;
    for (int i = 0; i < noteFrames; ++i) {
      const float t = Seconds(i);
      if (i % 16 == 0) filter.Set(Biquad::Kind::LowPass, 900.0f + 3000.0f * std::exp(-t / 0.05f), 1.2f);
      lead[static_cast<std::size_t>(step * kStepFrames + i)] +=
          filter.Process(pulse.Next(MidiToHz(static_cast<float>(note)))) * AttackDecay(t, 0.002f, 0.09f) * level;
    }
  }
  // Ping-pong delay of three sixteenths.
  const std::size_t delay = static_cast<std::size_t>(3 * kStepFrames);
  std::vector<float> l(lead.size() + kTailFrames, 0.0f), r(lead.size() + kTailFrames, 0.0f);
  for (std::size_t i = 0; i < l.size(); ++i) {
    const float dry = i < lead.size() ? lead[i] : 0.0f;
    // Only l takes the dry note, and each channel feeds on the other's earlier output. A note of 1
    // returns as 0.45 on the right after three steps, then 0.2025 on the left after six.
    l[i] = dry + (i >= delay ? r[i - delay] * 0.45f : 0.0f);
    r[i] = i >= delay ? l[i - delay] * 0.45f : 0.0f;
  }
  for (std::size_t i = 0; i < l.size() && i < out.left.size(); ++i) {
    out.left[i] += (l[i] * 0.8f + r[i] * 0.2f) * 0.12f;
    // The extra 0.6 of the lead centres the dry note, which is present in l alone: the left gets
    // 0.8 of it and the right 0.2 + 0.6.
    out.right[i] += (r[i] * 0.8f + l[i] * 0.2f + (i < lead.size() ? lead[i] * 0.6f : 0.0f)) * 0.12f;
  }
}

}  // namespace

// Counts frames, not floats: MusicLoop returns twice as many values, left and right interleaved.
int MusicLoopFrames() { return kLoopFrames; }

std::vector<float> MusicLoop() {
  // The pad and its reverb are half the work: they render on a second thread.
  Stereo pad(0);
  // The thread writes only pad and this one only mix, so they need no lock, but the join must come
  // before pad is read.
  std::thread padThread([&pad] { pad = Pad(); });
  Stereo mix(static_cast<std::size_t>(kLoopFrames + kTailFrames));
  Drums(mix);
  Bass(mix);
  Arpeggio(mix);
  padThread.join();
  // Fold the tails back onto the start, then a gentle bus saturation and the final level.
  std::vector<float> out(static_cast<std::size_t>(kLoopFrames) * 2);
  for (std::size_t i = 0; i < mix.left.size(); ++i) {
    // Frame kLoopFrames + 100 lands on frame 100. Both stems have the same length, so one index
    // serves mix and pad.
    const std::size_t at = (i < static_cast<std::size_t>(kLoopFrames) ? i : i - static_cast<std::size_t>(kLoopFrames)) * 2;
    out[at] += mix.left[i] + pad.left[i];
    out[at + 1] += mix.right[i] + pad.right[i];
  }
  // Saturation, a DC blocker (the saturator is not symmetric for asymmetric drums), then the
  // level: a steady -16 dBFS RMS under the effects, peaks never above -3 dBFS.
  OnePole dcLeft, dcRight;
  dcLeft.SetLowPass(15.0f);
  dcRight.SetLowPass(15.0f);
  double energy = 0.0;
  for (std::size_t i = 0; i < out.size(); i += 2) {
    out[i] = dcLeft.HighPass(FastTanh(out[i] * 1.1f));
    out[i + 1] = dcRight.HighPass(FastTanh(out[i + 1] * 1.1f));
    energy += static_cast<double>(out[i]) * out[i] + static_cast<double>(out[i + 1]) * out[i + 1];
  }
  const float rms = static_cast<float>(std::sqrt(energy / static_cast<double>(out.size())));
  // The smaller gain wins, so the peak limit can hold the loop below the RMS target. With an RMS
  // of 0.2 and a peak of 0.95 the candidates are 0.79 and 0.74, and 0.74 is used. The 1e-6 floors
  // prevent a division by zero on silence.
  const float gain = std::min(DbToGain(-16.0f) / std::max(rms, 1e-6f), 0.7f / std::max(Peak(out), 1e-6f));
  for (float& s : out) s *= gain;
  return out;
}

}  // namespace Engine::Audio::Effects
