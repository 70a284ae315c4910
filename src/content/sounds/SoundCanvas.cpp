#include "content/sounds/SoundCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/sounds/StateVariableFilter.h"
#include "content/sounds/Waveforms.h"

namespace acorn {

namespace {

constexpr float kRate = static_cast<float>(SoundCanvas::kSampleRate);
constexpr float kNyquistGuard = 0.45f * kRate;
constexpr int kFilterRefresh = 16;  // samples between cutoff updates of a gliding filter

int SamplesIn(float seconds) {
  return std::max(0, static_cast<int>(seconds * kRate));
}

// Softens a wave's jump from +1 to -1 over the samples either side of it. A raw saw or square
// jumps between samples, and its overtones above half the sample rate fold back down as a harsh,
// out-of-tune grit; the rounded jump keeps the buzz clean.
float RoundedJump(double t, double step) {
  if (t < step) {
    const double x = t / step;
    return static_cast<float>(x + x - x * x - 1.0);
  }
  if (t > 1.0 - step) {
    const double x = (t - 1.0) / step;
    return static_cast<float>(x * x + x + x + 1.0);
  }
  return 0.0f;
}

// One sample of a wave at `cycles`, advancing by `step` cycles per sample.
float Shape(Wave wave, double cycles, double step) {
  switch (wave) {
    case Wave::kSine:
      return SineWave(cycles);
    case Wave::kTriangle:
      return TriangleWave(cycles);
    case Wave::kSaw: {
      const double t = WrapCycles(cycles + 0.5);
      return static_cast<float>(2.0 * t - 1.0) - RoundedJump(t, step);
    }
    case Wave::kSquare: {
      const double t = WrapCycles(cycles);
      return SquareWave(cycles) + RoundedJump(t, step) - RoundedJump(WrapCycles(t + 0.5), step);
    }
  }
  return 0.0f;
}

// Per-sample factor of an even glide (in musical steps) from one value to another.
double GlideStep(float from, float to, int count) {
  return std::pow(static_cast<double>(to) / from, 1.0 / std::max(count, 1));
}

struct Partial {
  float ratio;
  float gain;
  float life;  // share of the bell's ring time
};

// Partials of a small struck chime; the spread ratios give the bell its metallic colour.
constexpr Partial kBellPartials[] = {
    {1.0f, 1.0f, 1.0f}, {2.0f, 0.45f, 0.7f}, {2.76f, 0.4f, 0.5f},
    {5.4f, 0.2f, 0.3f}, {8.93f, 0.1f, 0.2f},
};

}  // namespace

SoundCanvas::SoundCanvas(float seconds, uint64_t seed, bool wraps)
    : samples_(static_cast<std::size_t>(SamplesIn(seconds)), 0.0f), random_(seed), wraps_(wraps) {}

long SoundCanvas::IndexOf(float seconds) const {
  return std::lround(seconds * kRate);
}

void SoundCanvas::Add(long index, float value) {
  const long count = static_cast<long>(samples_.size());
  if (count == 0) return;
  if (wraps_) {
    while (index >= count)
      index -= count;
    while (index < 0)
      index += count;
  } else if (index < 0 || index >= count) {
    return;
  }
  samples_[static_cast<std::size_t>(index)] += value;
}

void SoundCanvas::AddTone(float start, const Tone& tone) {
  const long first = IndexOf(start);
  const int count = SamplesIn(tone.envelope.Length());
  // A tone with a turning point glides to it first, then on to its end pitch.
  const bool turns = tone.turnAt > 0.0f && tone.turnAt < 1.0f;
  const int turn = turns ? static_cast<int>(tone.turnAt * count) : count;
  const double rising = GlideStep(tone.startHz, turns ? tone.turnHz : tone.endHz, turn);
  const double falling = turns ? GlideStep(tone.turnHz, tone.endHz, count - turn) : 1.0;
  const bool vibrato = tone.vibratoDepth != 0.0f;
  const bool shaken = tone.tremoloDepth != 0.0f;
  double hz = tone.startHz;
  double phase = 0.0;
  for (int i = 0; i < count; ++i) {
    const float t = i / kRate;
    const float wobble = vibrato ? 1.0f + tone.vibratoDepth * SineWave(tone.vibratoHz * t) : 1.0f;
    const double step = hz * wobble / kRate;
    phase += step;
    hz *= i < turn ? rising : falling;
    const float tremolo =
        shaken ? 1.0f - tone.tremoloDepth * 0.5f * (1.0f - SineWave(tone.tremoloHz * t)) : 1.0f;
    Add(first + i,
        tone.amplitude * tremolo * tone.envelope.Level(t) * Shape(tone.wave, phase, step));
  }
}

void SoundCanvas::AddFm(float start, const FmTone& tone) {
  const long first = IndexOf(start);
  const int count = SamplesIn(tone.envelope.Length());
  const double glide = GlideStep(tone.carrierHz, tone.endHz, count);
  const float indexInCycles = tone.index / (2.0f * std::numbers::pi_v<float>);
  double hz = tone.carrierHz;
  double carrier = 0.0;
  double modulator = 0.0;
  for (int i = 0; i < count; ++i) {
    const float level = tone.envelope.Level(i / kRate);
    carrier += hz / kRate;
    modulator += hz * tone.ratio / kRate;
    hz *= glide;
    const float bend = indexInCycles * level * SineWave(modulator);
    Add(first + i, tone.amplitude * level * SineWave(carrier + bend));
  }
}

void SoundCanvas::AddBell(float start, const Bell& bell) {
  // All partials ring side by side in one pass (a fixed set, so they stay in registers); each
  // falls by 60 dB over its own life and then fades linearly to exact silence. The partials are
  // listed longest-lived first, so the pass drops each one from the end as it dies away. A
  // partial above the highest playable pitch is left silent.
  constexpr int kPartials = static_cast<int>(std::size(kBellPartials));
  double re[kPartials];
  double im[kPartials];
  double stepRe[kPartials];
  double stepIm[kPartials];
  float gains[kPartials];
  float fadeSteps[kPartials];
  int lives[kPartials];
  for (int p = 0; p < kPartials; ++p) {
    const Partial& partial = kBellPartials[p];
    const double hz = static_cast<double>(bell.hz) * partial.ratio;
    lives[p] = std::max(1, SamplesIn(bell.seconds * partial.life));
    const double decay = std::exp(-std::log(1000.0) / lives[p]);
    const double turn = 2.0 * std::numbers::pi * hz / kRate;
    re[p] = 1.0;
    im[p] = 0.0;
    stepRe[p] = decay * std::cos(turn);
    stepIm[p] = decay * std::sin(turn);
    const float colour = partial.ratio == 1.0f ? 1.0f : bell.brightness;
    gains[p] = hz < kNyquistGuard ? bell.amplitude * partial.gain * colour : 0.0f;
    fadeSteps[p] = gains[p] / lives[p];
  }
  const long first = IndexOf(start);
  const int attack = SamplesIn(0.002f);
  const float riseStep = 1.0f / std::max(attack, 1);
  int ringing = kPartials;
  for (int i = 0; ringing > 0; ++i) {
    float value = 0.0f;
    for (int p = 0; p < ringing; ++p) {
      value += gains[p] * static_cast<float>(im[p]);
      gains[p] -= fadeSteps[p];
      const double turnedRe = re[p] * stepRe[p] - im[p] * stepIm[p];
      im[p] = re[p] * stepIm[p] + im[p] * stepRe[p];
      re[p] = turnedRe;
    }
    const float rise = i < attack ? i * riseStep : 1.0f;
    Add(first + i, rise * value);
    while (ringing > 0 && i + 1 >= lives[ringing - 1])
      --ringing;
  }
}

void SoundCanvas::AddNoise(float start, const NoiseBurst& noise) {
  const long first = IndexOf(start);
  const int count = SamplesIn(noise.envelope.Length());
  const double glide = GlideStep(noise.startHz, noise.endHz, count);
  const float grainChance = noise.grainsPerSecond / kRate;
  StateVariableFilter filter;
  double hz = noise.startHz;
  for (int i = 0; i < count; ++i) {
    if (i % kFilterRefresh == 0) filter.SetCutoff(static_cast<float>(hz), noise.q, kRate);
    hz *= glide;
    float source = random_.Range(-1.0f, 1.0f);
    if (grainChance > 0.0f) source = random_.Value() < grainChance ? 4.0f * source : 0.0f;
    const StateVariableFilter::Output out = filter.Process(source);
    float value = out.low;
    if (noise.colour == NoiseColour::kBandPass) value = out.band / noise.q;
    if (noise.colour == NoiseColour::kHighPass) value = out.high;
    Add(first + i, noise.amplitude * noise.envelope.Level(i / kRate) * value);
  }
}

void SoundCanvas::AddPluck(float start, const Pluck& pluck) {
  const long first = IndexOf(start);
  const int count = SamplesIn(pluck.seconds);
  const int period = std::max(2, static_cast<int>(std::lround(kRate / pluck.hz)));
  // The string starts bent like a plucked one (a triangle peaking a fifth along), roughened
  // with a little noise and softened for a dull pluck.
  std::vector<float> line(static_cast<std::size_t>(period));
  const float smoothing = 0.15f + 0.85f * pluck.brightness;
  const float pluckPoint = 0.2f * period;
  float last = 0.0f;
  for (int i = 0; i < period; ++i) {
    const float bend = i < pluckPoint ? i / pluckPoint : (period - i) / (period - pluckPoint);
    last += smoothing * (bend - 0.5f + 0.04f * random_.Range(-1.0f, 1.0f) - last);
    line[static_cast<std::size_t>(i)] = last;
  }
  const float loss = std::pow(0.001f, static_cast<float>(period) / std::max(count, 1));
  const float perSample = std::pow(loss, 1.0f / period);
  for (int i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i % period);
    const std::size_t next = (at + 1) % line.size();
    const float out = line[at];
    line[at] = perSample * 0.5f * (line[at] + line[next]);
    const float fade = 1.0f - static_cast<float>(i) / count;
    Add(first + i, pluck.amplitude * fade * out);
  }
}

void SoundCanvas::Mix(const SoundCanvas& other, float start, float gain) {
  const long first = IndexOf(start);
  for (std::size_t i = 0; i < other.samples_.size(); ++i) {
    Add(first + static_cast<long>(i), gain * other.samples_[i]);
  }
}

void SoundCanvas::LowPass(float hz) {
  // Two one-pole stages: a gentle 12 dB per octave slope.
  const float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / kRate);
  float first = 0.0f;
  float second = 0.0f;
  for (float& value : samples_) {
    first += a * (value - first);
    second += a * (first - second);
    value = second;
  }
}

void SoundCanvas::HighPass(float hz) {
  const float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / kRate);
  float low = 0.0f;
  for (float& value : samples_) {
    low += a * (value - low);
    value -= low;
  }
}

platform::AudioClip SoundCanvas::ToClip(std::string name, float peak) const {
  platform::AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = kSampleRate;
  clip.channels = 1;
  clip.samples = samples_;
  std::vector<float>& out = clip.samples;
  const int count = SampleCount();
  if (!wraps_) {
    // The ends of a one-shot go to silence: a very short fade in keeps a sharp attack, a longer
    // fade out hides any tail cut by the clip's length.
    const int fadeIn = std::min(SamplesIn(0.0005f), count / 2);
    const int fadeOut = std::min(SamplesIn(0.004f), count / 2);
    for (int i = 0; i < fadeIn; ++i)
      out[static_cast<std::size_t>(i)] *= static_cast<float>(i) / fadeIn;
    for (int i = 0; i < fadeOut; ++i) {
      out[static_cast<std::size_t>(count - 1 - i)] *= static_cast<float>(i) / fadeOut;
    }
  }
  float loudest = 0.0f;
  for (float value : out)
    loudest = std::max(loudest, std::fabs(value));
  const float scale = loudest > 0.0f ? std::min(peak, 1.0f) / loudest : 0.0f;
  for (float& value : out)
    value = std::clamp(value * scale, -1.0f, 1.0f);
  return clip;
}

}  // namespace acorn
