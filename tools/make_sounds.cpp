// Writes the layer's four sound effects as mono 16-bit 44.1 kHz WAV files:
//   make_sounds OUT_DIR
// Every sound is synthesised here from sines and noise with envelopes, from a
// fixed seed, so the same build always writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Samples = std::vector<double>;

int SampleCount(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
double TimeOf(int i) { return static_cast<double>(i) / kRate; }

// A small fixed-seed generator: the same noise on every machine and every run.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Next() {  // uniform in [-1, 1]
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  uint32_t state_;
};

// One-pole low-pass, for softening noise into a rush rather than a hiss.
class LowPass {
 public:
  double Step(double in, double cutoffHz) {
    const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kRate);
    out_ += a * (in - out_);
    return out_;
  }

 private:
  double out_ = 0.0;
};

// Rises over `attack` seconds, then falls exponentially with time constant `decay`.
double Pluck(double t, double attack, double decay) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Short fades at both ends, so a one-shot sound starts and stops without a click.
void FadeEnds(Samples& s, double seconds) {
  const int n = std::min<int>(SampleCount(seconds), static_cast<int>(s.size()) / 2);
  for (int i = 0; i < n; ++i) {
    const double g = static_cast<double>(i) / n;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

// Scales the sound so its loudest sample sits at `peak` of full scale.
void Normalise(Samples& s, double peak) {
  double loudest = 0.0;
  for (double v : s) loudest = std::max(loudest, std::abs(v));
  if (loudest <= 0.0) return;
  for (double& v : s) v *= peak / loudest;
}

// A soft, bright tick: a falling sine with a breath of noise at its start.
Samples ButtonClick() {
  Samples s(SampleCount(0.08));
  Noise noise(11);
  double phase = 0.0;
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const double t = TimeOf(i);
    const double freq = 700.0 + 700.0 * std::exp(-t / 0.012);  // from 1400 Hz down towards 700 Hz
    phase += kTwoPi * freq / kRate;
    const double tone = std::sin(phase) + 0.3 * std::sin(2.0 * phase);
    const double click = noise.Next() * std::exp(-t / 0.002);
    s[i] = tone * Pluck(t, 0.002, 0.018) + 0.25 * click;
  }
  FadeEnds(s, 0.003);
  Normalise(s, 0.7);
  return s;
}

// Adds one knock of a die on a board at `start` seconds: a wooden resonance
// and a burst of filtered noise, at `gain`.
void AddKnock(Samples& s, double start, double pitch, double gain, Noise& noise) {
  const int first = SampleCount(start);
  const int length = SampleCount(0.05);
  LowPass body;
  for (int k = 0; k < length && first + k < static_cast<int>(s.size()); ++k) {
    const double t = TimeOf(k);
    const double ring = std::sin(kTwoPi * pitch * t) + 0.5 * std::sin(kTwoPi * pitch * 2.76 * t);
    const double rattle = body.Step(noise.Next(), 3500.0);
    s[first + k] += gain * (0.6 * ring * Pluck(t, 0.0005, 0.008) + 1.4 * rattle * Pluck(t, 0.0003, 0.004));
  }
}

// A die shaken and thrown: knocks that come quickly at first, then spread out
// and fade as the die settles.
Samples DiceRoll() {
  Samples s(SampleCount(0.6));
  Noise noise(23);
  double at = 0.01;
  double gap = 0.028;
  double gain = 1.0;
  int knock = 0;
  while (at < 0.55) {
    const double pitch = 900.0 + 350.0 * (knock % 3) + 120.0 * noise.Next();
    AddKnock(s, at, pitch, gain, noise);
    at += gap * (0.8 + 0.4 * (noise.Next() + 1.0) / 2.0);
    gap *= 1.12;
    gain *= 0.9;
    ++knock;
  }
  FadeEnds(s, 0.01);
  Normalise(s, 0.7);
  return s;
}

// Reels spinning, one second that repeats without a seam: every partial is a
// whole number of hertz and the reel ticks divide the second evenly, so the
// last sample leads straight back into the first.
Samples SlotsSpinLoop() {
  const int n = kRate;  // exactly one second
  Samples s(n);
  constexpr int kTicks = 12;
  const int tickEvery = n / kTicks;  // 3675 samples
  Noise noise(37);
  for (int i = 0; i < n; ++i) {
    const double t = TimeOf(i);
    // A low, gently pulsing hum under the ticks (6 pulses a second).
    const double hum = (0.5 * std::sin(kTwoPi * 110.0 * t) + 0.3 * std::sin(kTwoPi * 165.0 * t) +
                        0.15 * std::sin(kTwoPi * 220.0 * t)) *
                       (0.75 + 0.25 * std::sin(kTwoPi * 6.0 * t));
    // Each tick dies out long before the next one starts, and before the loop wraps.
    const double sinceTick = TimeOf(i % tickEvery);
    const int tick = i / tickEvery;
    const double tickPitch = (tick % 2 == 0) ? 1760.0 : 1320.0;
    const double tickTone = std::sin(kTwoPi * tickPitch * sinceTick) * Pluck(sinceTick, 0.0005, 0.006);
    const double tickNoise = noise.Next() * Pluck(sinceTick, 0.0002, 0.002);
    s[i] = 0.35 * hum + 0.55 * tickTone + 0.2 * tickNoise;
  }
  Normalise(s, 0.6);
  return s;
}

// A reward flying to its counter: an airy rush that swells and passes, with a
// two-note bell on top as it arrives.
Samples FlyOver() {
  Samples s(SampleCount(0.4));
  Noise noise(41);
  LowPass rush;
  const double notes[2][2] = {{0.06, 1318.51}, {0.14, 1975.53}};  // E6, then B6
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const double t = TimeOf(i);
    const double sweep = 600.0 + 3000.0 * std::sin(kPi * std::min(t / 0.35, 1.0));
    const double swell = std::pow(std::sin(kPi * std::min(t / 0.4, 1.0)), 2.0);
    double chime = 0.0;
    for (const auto& note : notes) {
      const double since = t - note[0];
      if (since < 0.0) continue;
      const double env = Pluck(since, 0.003, 0.09);
      chime += env * (std::sin(kTwoPi * note[1] * since) + 0.25 * std::sin(kTwoPi * note[1] * 2.01 * since));
    }
    s[i] = 0.8 * rush.Step(noise.Next(), sweep) * swell + 0.45 * chime;
  }
  FadeEnds(s, 0.005);
  Normalise(s, 0.7);
  return s;
}

void PutLe(std::ofstream& out, uint32_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) out.put(static_cast<char>((value >> (8 * b)) & 0xff));
}

bool WriteWav(const std::filesystem::path& file, const Samples& s) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  out.write("RIFF", 4);
  PutLe(out, 36 + dataBytes, 4);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  PutLe(out, 16, 4);         // format chunk size
  PutLe(out, 1, 2);          // PCM
  PutLe(out, 1, 2);          // mono
  PutLe(out, kRate, 4);      // sample rate
  PutLe(out, kRate * 2, 4);  // byte rate
  PutLe(out, 2, 2);          // block align
  PutLe(out, 16, 2);         // bits per sample
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
  for (double v : s) {
    const double clipped = std::clamp(v, -1.0, 1.0);
    const auto sample = static_cast<int16_t>(std::lround(clipped * 32767.0));
    PutLe(out, static_cast<uint16_t>(sample), 2);
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "make_sounds: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  const struct {
    const char* name;
    Samples (*make)();
  } sounds[] = {
      {"TD_AC_Button.wav", ButtonClick},
      {"TD_AC_SpinDice.wav", DiceRoll},
      {"TD_AC_SpinSlots.wav", SlotsSpinLoop},
      {"TD_AC_Fly.wav", FlyOver},
  };
  for (const auto& sound : sounds) {
    if (!WriteWav(dir / sound.name, sound.make())) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", (dir / sound.name).string().c_str());
      return 1;
    }
  }
  return 0;
}
