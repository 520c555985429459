#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cb {

namespace {

constexpr float kTau = 6.28318530718f;

// Noise of its own, so making sounds never moves the game's random draws.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.f;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

struct Clip {
  int rate;
  float duration;
  std::vector<float> s;

  Clip(int sampleRate, float length)
      : rate(sampleRate), duration(length), s(static_cast<std::size_t>(length * static_cast<float>(sampleRate)), 0.f) {}
  float T(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
  // Rises over `attack` seconds from the start and falls over `release` seconds to the end: no
  // click at either.
  float Envelope(float t, float attack, float release) const {
    return std::min(1.f, t / attack) * std::min(1.f, (duration - t) / release);
  }
  std::size_t At(float seconds) const {
    return std::min(s.size(), static_cast<std::size_t>(std::max(0.f, seconds) * static_cast<float>(rate)));
  }

  // A soft tone: sine with a little second and third harmonic, a short attack and an exponential decay.
  // The sine turns by a fixed rotation a sample and the decay shrinks by a fixed factor, which keeps
  // making the menu tune's thousands of notes cheap.
  void Tone(float start, float length, float freq, float gain, float decay, float attack = 0.005f) {
    const std::size_t a = At(start), b = At(start + length);
    const float release = std::min(0.03f, length * 0.3f);
    const double w = kTau * freq / static_cast<double>(rate);
    const double cw = std::cos(w), sw = std::sin(w), shrink = std::exp(-1.0 / (decay * static_cast<double>(rate)));
    double x = 1.0, y = 0.0, fade = 1.0;
    for (std::size_t i = a; i < b; ++i) {
      const float t = T(i) - start;
      const float env = std::min(1.f, t / attack) * static_cast<float>(fade) * std::min(1.f, (length - t) / release);
      const auto sp = static_cast<float>(y), cp = static_cast<float>(x);
      s[i] += gain * env * (sp + 0.25f * 2.f * sp * cp + 0.08f * (3.f * sp - 4.f * sp * sp * sp));
      const double nx = x * cw - y * sw;
      y = x * sw + y * cw;
      x = nx;
      fade *= shrink;
    }
  }
  // A tone gliding from f0 to f1 (phase kept continuous).
  void Glide(float start, float length, float f0, float f1, float gain) {
    const std::size_t a = At(start), b = At(start + length);
    float phase = 0.f;
    for (std::size_t i = a; i < b; ++i) {
      const float t = T(i) - start, u = t / length;
      phase += kTau * (f0 + (f1 - f0) * u) / static_cast<float>(rate);
      const float env = std::sin(3.14159265f * u);  // swells and fades: no click at either end
      s[i] += gain * env * (std::sin(phase) + 0.2f * std::sin(2.f * phase));
    }
  }
  // A loop with noise in it: the last `tail` samples (made past the loop's end) are faded into
  // the first ones and dropped, so the end runs on into the start as the sound ran on.
  void LoopWithTail(int tail) {
    const std::size_t n = std::min(s.size() / 2, static_cast<std::size_t>(std::max(tail, 1)));
    const std::size_t length = s.size() - n;
    for (std::size_t k = 0; k < n; ++k) {
      const float w = static_cast<float>(k) / static_cast<float>(n);
      s[k] = s[length + k] * (1.f - w) + s[k] * w;
    }
    s.resize(length);
  }
  void Normalize(float peak) {
    float m = 0.f;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0.f)
      for (float& v : s) v *= peak / m;
  }
};

float Note(int semitonesFromA4) { return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f); }

std::vector<float> Click(int rate) {
  Clip c(rate, 0.04f);
  Noise n;
  for (std::size_t i = 0; i < c.s.size(); ++i) {
    const float t = c.T(i);
    c.s[i] = std::exp(-t / 0.006f) * (std::sin(kTau * 1700.f * t) + 0.3f * n.Next() * std::exp(-t / 0.002f));
  }
  c.Normalize(0.5f);
  return c.s;
}

std::vector<float> Beep(int rate) {
  Clip c(rate, 0.16f);
  c.Tone(0.f, 0.16f, 880.f, 1.f, 0.5f);
  c.Normalize(0.55f);
  return c.s;
}

std::vector<float> Crash(int rate) {
  Clip c(rate, 0.9f);
  Noise n;
  float low = 0.f, phase = 0.f;
  for (std::size_t i = 0; i < c.s.size(); ++i) {
    const float t = c.T(i);
    // Noise through a low-pass that closes as the crash dies away, over a falling thump.
    const float k = 0.05f + 0.5f * std::exp(-t / 0.08f);
    low += k * (n.Next() - low);
    phase += kTau * (110.f * std::exp(-t / 0.15f) + 35.f) / static_cast<float>(rate);
    c.s[i] =
        std::min(1.f, t / 0.003f) * (low * 1.6f * std::exp(-t / 0.25f) + 0.8f * std::sin(phase) * std::exp(-t / 0.12f));
  }
  c.Normalize(0.7f);
  return c.s;
}

// A car hitting something: a hard thump, then a short crunch of bending metal and breaking
// plastic (bursts of bright noise that die quickly), shorter than the explosion.
std::vector<float> Impact(int rate) {
  Clip c(rate, 0.55f);
  Noise n;
  float low = 0.f, high = 0.f, phase = 0.f;
  for (std::size_t i = 0; i < c.s.size(); ++i) {
    const float t = c.T(i);
    phase += kTau * (90.f * std::exp(-t / 0.05f) + 45.f) / static_cast<float>(rate);
    const float thump = std::sin(phase) * std::exp(-t / 0.07f);
    low += 0.3f * (n.Next() - low);
    const float prev = high;
    high = n.Next();
    // Crackle: noise gated into ragged bursts at irregular intervals.
    const float gate = std::sin(kTau * 37.f * t) * std::sin(kTau * 23.f * t + 1.3f) > 0.1f ? 1.f : 0.25f;
    const float crunch = (high - prev) * 0.5f * gate * std::exp(-t / 0.12f);
    c.s[i] = std::min(1.f, t / 0.002f) * (1.1f * thump + 0.6f * low * std::exp(-t / 0.05f) + 0.9f * crunch);
  }
  c.Normalize(0.75f);
  return c.s;
}

// Tyres squealing under hard braking: a high wavering squeal over the hiss of rubber on tarmac.
std::vector<float> TyreSqueal(int rate) {
  Clip c(rate, 0.6f);
  Noise n;
  float hiss = 0.f, phase = 0.f;
  for (std::size_t i = 0; i < c.s.size(); ++i) {
    const float t = c.T(i);
    const float f = 1750.f - 250.f * t + 90.f * std::sin(kTau * 11.f * t) + 40.f * std::sin(kTau * 29.f * t);
    phase += kTau * f / static_cast<float>(rate);
    hiss += 0.4f * (n.Next() - hiss);
    const float env = c.Envelope(t, 0.03f, 0.18f);
    c.s[i] = env * (std::sin(phase) + 0.35f * std::sin(2.02f * phase) + 0.5f * hiss);
  }
  c.Normalize(0.3f);
  return c.s;
}

std::vector<float> Coin(int rate) {
  Clip c(rate, 0.45f);
  c.Tone(0.f, 0.09f, Note(14), 0.8f, 0.08f);   // B5
  c.Tone(0.07f, 0.38f, Note(19), 1.f, 0.15f);  // E6
  c.Normalize(0.5f);
  return c.s;
}

std::vector<float> Star(int rate) {
  Clip c(rate, 0.6f);
  const int steps[] = {15, 19, 22, 27};  // C6 E6 G6 C7
  for (int k = 0; k < 4; ++k)
    c.Tone(0.06f * static_cast<float>(k), 0.6f - 0.06f * static_cast<float>(k), Note(steps[k]), 0.7f, 0.12f);
  c.Normalize(0.45f);
  return c.s;
}

std::vector<float> PickUp(int rate) {
  Clip c(rate, 0.16f);
  c.Glide(0.f, 0.16f, 600.f, 1250.f, 1.f);
  c.Normalize(0.45f);
  return c.s;
}

std::vector<float> Swoosh(int rate, bool in) {
  Clip c(rate, 0.22f);
  Noise n;
  float low = 0.f;
  for (std::size_t i = 0; i < c.s.size(); ++i) {
    const float u = c.T(i) / 0.22f;
    const float k = 0.03f + 0.12f * (in ? u : 1.f - u);  // the noise brightens (in) or darkens (out)
    low += k * (n.Next() - low);
    c.s[i] = low * std::sin(3.14159265f * u);
  }
  c.Glide(0.f, 0.22f, in ? 320.f : 640.f, in ? 640.f : 320.f, 0.08f);
  c.Normalize(0.35f);
  return c.s;
}

std::vector<float> EngineHum(int rate) {
  // One second of whole cycles: 45 Hz firing with harmonics, a 15 Hz throb, and a little
  // roughness: each firing a touch louder or softer than the last, and a breath of exhaust
  // noise on every stroke. The game plays it faster and drives it harder as the car speeds up
  // and the throttle opens.
  Clip c(rate, 1.01f);  // and a tail of 10 ms that is faded into the start
  Noise n;
  constexpr int kFirings = 45;
  float strength[kFirings];
  for (float& s : strength) s = 0.85f + 0.15f * n.Next();
  float breath = 0.f;
  for (std::size_t i = 0; i < c.s.size(); ++i) {
    const float t = c.T(i);
    const float p = kTau * 45.f * t;
    const int firing = static_cast<int>(t * kFirings) % kFirings;  // the tail's firings are the first ones
    const float stroke = 0.5f + 0.5f * std::cos(p);                // the noise comes with each firing
    breath += 0.08f * (n.Next() - breath);
    const float throb = 0.8f + 0.2f * std::sin(kTau * 15.f * t);
    c.s[i] = throb * strength[firing] *
                 (std::sin(p) + 0.6f * std::sin(2.f * p + 0.4f) + 0.35f * std::sin(3.f * p + 1.1f) +
                  0.2f * std::sin(4.f * p + 0.3f) + 0.12f * std::sin(6.f * p) + 0.06f * std::sin(9.f * p + 0.7f)) +
             0.5f * stroke * stroke * breath;
  }
  c.LoopWithTail(rate / 100);
  c.Normalize(0.5f);
  return c.s;
}

std::vector<float> TyreSkid(int rate) {
  // A held squeal that loops: whole cycles of a 1.15 kHz whine (its wobble too) over rubber hiss.
  Clip c(rate, 0.51f);  // and a tail of 10 ms that is faded into the start
  Noise n;
  float hiss = 0.f;
  for (std::size_t i = 0; i < c.s.size(); ++i) {
    const float t = c.T(i);
    const float wobble = 0.015f * std::sin(kTau * 8.f * t);
    const float p = kTau * 1150.f * t + 30.f * wobble;
    hiss += 0.15f * (n.Next() - hiss);
    c.s[i] = std::sin(p) + 0.25f * std::sin(2.f * p + 0.5f) + 0.5f * hiss;
  }
  c.LoopWithTail(rate / 100);
  c.Normalize(0.3f);
  return c.s;
}

std::vector<float> GaugeTick(int rate) {
  // A short bright blip; played higher at each step of the parking gauge.
  Clip c(rate, 0.18f);
  c.Tone(0.f, 0.18f, Note(3), 1.f, 0.06f, 0.003f);    // C5
  c.Tone(0.f, 0.18f, Note(15), 0.4f, 0.04f, 0.003f);  // C6
  c.Normalize(0.45f);
  return c.s;
}

std::vector<float> Brake(int rate) {
  Clip c(rate, 0.7f);
  for (std::size_t i = 0; i < c.s.size(); ++i) {
    const float t = c.T(i);
    const float f = 2300.f + 60.f * std::sin(kTau * 7.f * t);
    const float env = c.Envelope(t, 0.05f, 0.2f);
    c.s[i] = env * (std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 1.5f * f * t));
  }
  c.Normalize(0.22f);
  return c.s;
}

std::vector<float> CarStart(int rate) {
  Clip c(rate, 0.9f);
  Noise n;
  float phase = 0.f, low = 0.f;
  for (std::size_t i = 0; i < c.s.size(); ++i) {
    const float t = c.T(i);
    // The starter cranks (a pulsing rumble), then the engine catches and settles to its hum.
    const float f = t < 0.35f ? 18.f : 45.f + 25.f * std::exp(-(t - 0.35f) / 0.15f);
    phase += kTau * f / static_cast<float>(rate);
    low += 0.08f * (n.Next() - low);
    const float crank = t < 0.35f ? (0.5f + 0.5f * std::sin(kTau * 9.f * t)) : 0.f;
    const float env = c.Envelope(t, 0.02f, 0.25f);
    c.s[i] = env * (crank * low * 2.f + (t < 0.35f ? 0.3f : 1.f) * (std::sin(phase) + 0.5f * std::sin(2.f * phase)));
  }
  c.Normalize(0.55f);
  return c.s;
}

std::vector<float> Jingle(int rate, bool won) {
  if (won) {
    Clip c(rate, 1.5f);
    const int run[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k) c.Tone(0.12f * static_cast<float>(k), 0.2f, Note(run[k]), 0.8f, 0.15f);
    for (int k : {3, 7, 10, 15}) c.Tone(0.5f, 1.0f, Note(k), 0.45f, 0.5f, 0.02f);  // the held chord
    c.Normalize(0.55f);
    return c.s;
  }
  Clip c(rate, 1.4f);
  const int fall[] = {-2, -3, -4};  // G4 F#4 F4
  for (int k = 0; k < 3; ++k) c.Tone(0.28f * static_cast<float>(k), 0.3f, Note(fall[k]), 0.8f, 0.3f, 0.02f);
  c.Tone(0.84f, 0.56f, Note(-5), 0.9f, 0.4f, 0.02f);  // E4, longer
  c.Normalize(0.5f);
  return c.s;
}

std::vector<float> MenuMusic(int rate) {
  // Eight seconds at 120 beats a minute: C, A minor, F, G, a soft pad with a light arpeggio on top.
  Clip c(rate, 8.f);
  const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
  for (int bar = 0; bar < 4; ++bar) {
    const float start = 2.f * static_cast<float>(bar);
    for (int n : chords[bar]) c.Tone(start, 2.f, Note(n), 0.22f, 1.5f, 0.15f);
    c.Tone(start, 2.f, Note(chords[bar][0] - 12), 0.3f, 1.f, 0.05f);  // bass
    for (int step = 0; step < 8; ++step) {
      const int n = chords[bar][step % 3] + (step >= 3 && step < 6 ? 12 : 0) + 12;
      c.Tone(start + 0.25f * static_cast<float>(step), 0.25f, Note(n), 0.16f, 0.12f);
    }
  }
  c.Normalize(0.4f);
  return c.s;
}

}  // namespace

const std::vector<std::string>& ClipSynth::Names() {
  static const std::vector<std::string> names = {
      "ButtonClick", "BeapSound", "ExplodeSound", "CoinSound",   "StarSound", "PickUp",
      "ButtonIn",    "ButtonOut", "EngineHum",    "BrakeSqueal", "CarStart",  "LevelComplete",
      "LevelFailed", "MenuMusic", "Crash",        "Brake",       "TyreSkid",  "GaugeTick"};
  return names;
}

bool ClipSynth::MadeToLoop(std::string_view name) {
  return name == "EngineHum" || name == "MenuMusic" || name == "TyreSkid";
}

std::vector<float> ClipSynth::Make(std::string_view name, int rate) {
  if (rate <= 0) return {};
  if (name == "ButtonClick") return Click(rate);
  if (name == "BeapSound") return Beep(rate);
  if (name == "ExplodeSound") return Crash(rate);
  if (name == "CoinSound") return Coin(rate);
  if (name == "StarSound") return Star(rate);
  if (name == "PickUp") return PickUp(rate);
  if (name == "ButtonIn") return Swoosh(rate, true);
  if (name == "ButtonOut") return Swoosh(rate, false);
  if (name == "EngineHum") return EngineHum(rate);
  if (name == "BrakeSqueal") return Brake(rate);
  if (name == "CarStart") return CarStart(rate);
  if (name == "LevelComplete") return Jingle(rate, true);
  if (name == "LevelFailed") return Jingle(rate, false);
  if (name == "MenuMusic") return MenuMusic(rate);
  if (name == "Crash") return Impact(rate);
  if (name == "Brake") return TyreSqueal(rate);
  if (name == "TyreSkid") return TyreSkid(rate);
  if (name == "GaugeTick") return GaugeTick(rate);
  return {};
}

}  // namespace cb
