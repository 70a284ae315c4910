#pragma once

#include <cmath>

namespace acorn {

// The loudness shape of one voice: a linear rise, a hold at full level, then a fall whose
// steepness is `curve` (1 a straight fade, 3 and more a plucked or struck decay).
struct Envelope {
  float attack = 0.005f;
  float hold = 0.0f;
  float release = 0.2f;
  float curve = 2.0f;

  float Length() const { return attack + hold + release; }

  float Level(float t) const {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    t -= attack;
    if (t < hold) return 1.0f;
    t -= hold;
    if (t >= release) return 0.0f;
    const float left = 1.0f - t / release;
    // The common curves skip the general power, which dominates the cost of short voices.
    if (curve == 1.0f) return left;
    if (curve == 2.0f) return left * left;
    if (curve == 3.0f) return left * left * left;
    return std::pow(left, curve);
  }
};

enum class Wave { kSine, kTriangle, kSaw, kSquare };

// A tone that glides from one pitch to another (evenly in musical steps), optionally by way of
// a turning pitch reached at a share of its length (a howl rises, then sinks), with optional
// vibrato (pitch wobble) and tremolo (loudness wobble).
struct Tone {
  float startHz = 440.0f;
  float endHz = 440.0f;
  float turnHz = 0.0f;
  float turnAt = 0.0f;  // 0 or 1: no turning point
  Envelope envelope;
  float amplitude = 0.5f;
  Wave wave = Wave::kSine;
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // fraction of the pitch
  float tremoloHz = 0.0f;
  float tremoloDepth = 0.0f;  // 0..1
};

// Two-operator frequency modulation: brassy when the modulator follows the carrier, metallic or
// throaty at other ratios. The brightness (index) follows the envelope, as a horn's does.
struct FmTone {
  float carrierHz = 440.0f;
  float endHz = 440.0f;
  float ratio = 1.0f;
  float index = 2.0f;
  Envelope envelope;
  float amplitude = 0.5f;
};

// A struck bell or chime: a few inharmonic partials, the high ones dying first.
struct Bell {
  float hz = 1000.0f;
  float seconds = 1.0f;
  float amplitude = 0.5f;
  float brightness = 1.0f;  // scales the upper partials
};

enum class NoiseColour { kLowPass, kBandPass, kHighPass };

// Filtered noise whose filter cutoff glides from startHz to endHz. With grainsPerSecond above 0
// the source is a crackle of sparse random clicks (snow crunch, a rattle) instead of a hiss.
struct NoiseBurst {
  Envelope envelope;
  float amplitude = 0.5f;
  NoiseColour colour = NoiseColour::kBandPass;
  float startHz = 1000.0f;
  float endHz = 1000.0f;
  float q = 1.0f;
  float grainsPerSecond = 0.0f;
};

// A plucked string: a burst of noise circulating in a short delay line.
struct Pluck {
  float hz = 330.0f;
  float seconds = 0.4f;
  float amplitude = 0.5f;
  float brightness = 0.5f;  // 0 dull, 1 bright
};

}  // namespace acorn
