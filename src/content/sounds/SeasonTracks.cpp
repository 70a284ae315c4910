#include "content/sounds/SeasonTracks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/sounds/Phasor.h"
#include "content/sounds/SoundCanvas.h"
#include "content/sounds/StateVariableFilter.h"
#include "content/sounds/Waveforms.h"

namespace acorn {

namespace {

constexpr float kRate = static_cast<float>(SoundCanvas::kSampleRate);
constexpr float kSummerSeconds = 24.0f;
constexpr float kWinterSeconds = 30.0f;
constexpr float kTrackPeak = 0.45f;

// A sustained chord note that repeats exactly once per loop: its pitch is rounded to a whole
// number of cycles over the loop, and so is its slow swell, so the wrap cannot be heard.
struct PadVoice {
  float hz;
  float amplitude;
  int swellCycles;
  float swellPhase;
};

void AddPad(SoundCanvas& canvas, const std::vector<PadVoice>& voices, float detune) {
  // The beat and the swell move slowly, so they are worked out once per block of samples.
  constexpr int kBlock = 32;
  std::vector<float>& samples = canvas.Samples();
  const double count = canvas.SampleCount();
  const double seconds = canvas.Seconds();
  for (const PadVoice& voice : voices) {
    // Two copies a little apart in pitch beat slowly against each other, as a soft choir does:
    // sin(a) + sin(b) = 2 sin((a + b) / 2) cos((a - b) / 2), both with whole cycles per loop.
    const double cycles = std::round(voice.hz * seconds);
    const double beat = std::max(1.0, std::round(voice.hz * detune * seconds));
    // Each voice starts at its own point of its wave, so the voices never line up on one
    // sample as they would all starting from zero.
    Phasor tone(cycles / count, canvas.Random().Value());
    Phasor beating(kBlock * beat / count);
    Phasor swell(kBlock * voice.swellCycles / count, voice.swellPhase);
    float fundamental = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (i % kBlock == 0) {
        const float level = voice.amplitude * (0.7f + 0.3f * swell.Sine());
        fundamental = 2.0f * level * beating.Cosine();
        beating.Advance();
        swell.Advance();
      }
      const float octave = 0.4f * tone.Sine() * tone.Cosine();  // a fifth as loud, twice the pitch
      samples[i] += fundamental * (tone.Sine() + octave);
      tone.Advance();
    }
  }
}

// One bird phrase: a few quick whistled chirps, all rising, all falling or trilling.
void AddBirdPhrase(SoundCanvas& canvas, float start) {
  platform::Random& random = canvas.Random();
  const int chirps = random.Range(2, 7);
  const float base = random.Range(2600.0f, 4600.0f);
  const float bend = random.Value() < 0.5f ? random.Range(1.2f, 1.5f) : random.Range(0.6f, 0.8f);
  const float length = random.Range(0.04f, 0.09f);
  const float gap = length + random.Range(0.02f, 0.06f);
  for (int i = 0; i < chirps; ++i) {
    const float hz = base * random.Range(0.95f, 1.06f);
    canvas.AddTone(start + gap * i,
                   {.startHz = hz,
                    .endHz = hz * bend,
                    .envelope = {.attack = 0.006f, .release = length, .curve = 1.8f},
                    .amplitude = 0.09f,
                    .vibratoHz = 30.0f,
                    .vibratoDepth = 0.02f});
  }
}

// Soft plucked notes from a major pentatonic scale, like water drops on leaves.
void AddPlinks(SoundCanvas& canvas, float start, int notes) {
  constexpr float kScale[] = {523.3f, 587.3f, 659.3f, 784.0f, 880.0f, 1046.5f, 1174.7f};
  platform::Random& random = canvas.Random();
  for (int i = 0; i < notes; ++i) {
    const float hz = kScale[random.Range(0, static_cast<int>(std::size(kScale)))];
    canvas.AddBell(start + 0.22f * i,
                   {.hz = hz, .seconds = 1.2f, .amplitude = 0.09f, .brightness = 0.25f});
  }
}

platform::AudioClip MakeSummer(uint32_t seed) {
  SoundCanvas track(kSummerSeconds, seed, true);
  // A warm F major chord with an added ninth, each note swelling at its own pace.
  AddPad(track,
         {{174.6f, 0.030f, 1, 0.0f},
          {220.0f, 0.026f, 2, 0.3f},
          {261.6f, 0.024f, 3, 0.6f},
          {329.6f, 0.018f, 2, 0.1f},
          {392.0f, 0.012f, 1, 0.5f}},
         0.0015f);
  platform::Random& random = track.Random();
  for (float t = random.Range(0.3f, 1.0f); t < kSummerSeconds; t += random.Range(1.1f, 2.8f)) {
    AddBirdPhrase(track, t);
  }
  for (float t = random.Range(1.0f, 3.0f); t < kSummerSeconds; t += random.Range(3.5f, 6.0f)) {
    AddPlinks(track, t, random.Range(2, 5));
  }
  return track.ToClip(std::string(kSeasonTrackNames[0]), kTrackPeak);
}

// Wind: noise through a resonant band that wanders with the gusts, and a faint whistle above
// it. The noise itself cannot repeat, so the layer is made a little longer than the loop and its
// overhang is blended into its start with an equal-power crossfade; the gusts follow whole cycles
// of the loop. Wind holds nothing high, so it is made at half the sample rate (half the work) and
// doubled back up by drawing a straight line between neighbours, the last one leaning on the first.
std::vector<float> WindLayer(int loopSamples, platform::Random& random) {
  const int half = loopSamples / 2;
  const float rate = kRate / 2.0f;
  const int fade = static_cast<int>(2.0f * rate);
  const int warmUp = static_cast<int>(0.5f * rate);
  std::vector<float> raw(static_cast<std::size_t>(half + fade));
  StateVariableFilter body;
  StateVariableFilter whistle;
  for (int i = -warmUp; i < half + fade; ++i) {
    const double loop = static_cast<double>(i) / half;
    if ((i + warmUp) % 8 == 0) {
      const float cutoff =
          520.0f * (1.0f + 0.45f * SineWave(2.0 * loop) + 0.2f * SineWave(5.0 * loop + 0.3));
      body.SetCutoff(cutoff, 0.8f, rate);
      whistle.SetCutoff(cutoff * 2.1f, 9.0f, rate);
    }
    const float noise = random.Range(-1.0f, 1.0f);
    const float value = body.Process(noise).band + 0.12f * whistle.Process(noise).band;
    if (i >= 0) raw[static_cast<std::size_t>(i)] = value;
  }
  std::vector<float> folded(raw.begin(), raw.begin() + half);
  for (int i = 0; i < fade; ++i) {
    const float x = (i + 0.5f) / fade * 0.5f * std::numbers::pi_v<float>;
    folded[static_cast<std::size_t>(i)] = raw[static_cast<std::size_t>(i)] * std::sin(x) +
                                          raw[static_cast<std::size_t>(half + i)] * std::cos(x);
  }
  std::vector<float> layer(static_cast<std::size_t>(loopSamples), 0.0f);
  for (int i = 0; i < half; ++i) {
    const float here = folded[static_cast<std::size_t>(i)];
    const float next = folded[static_cast<std::size_t>((i + 1) % half)];
    layer[static_cast<std::size_t>(2 * i)] = here;
    layer[static_cast<std::size_t>(2 * i + 1)] = 0.5f * (here + next);
  }
  if (loopSamples % 2 == 1) layer.back() = 0.5f * (folded.back() + folded.front());
  // The gusts swell over seconds, so their level is worked out once per block of samples.
  constexpr int kBlock = 32;
  Phasor slowGust(kBlock * 3.0 / loopSamples);
  Phasor quickGust(kBlock * 7.0 / loopSamples, 0.4);
  float gust = 0.0f;
  for (std::size_t i = 0; i < layer.size(); ++i) {
    if (i % kBlock == 0) {
      gust =
          0.45f + 0.35f * (0.5f + 0.5f * slowGust.Sine()) + 0.2f * (0.5f + 0.5f * quickGust.Sine());
      slowGust.Advance();
      quickGust.Advance();
    }
    layer[i] *= gust;
  }
  return layer;
}

platform::AudioClip MakeWinter(uint32_t seed) {
  SoundCanvas track(kWinterSeconds, seed, true);
  platform::Random& random = track.Random();
  const std::vector<float> wind = WindLayer(track.SampleCount(), random);
  std::vector<float>& samples = track.Samples();
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] += 0.5f * wind[i];
  // A thin, high open fifth: cold and still under the wind.
  AddPad(track, {{440.0f, 0.008f, 1, 0.0f}, {659.3f, 0.006f, 2, 0.4f}}, 0.001f);
  // Sparse, far-off bells in a minor pentatonic.
  constexpr float kBells[] = {880.0f, 1046.5f, 1174.7f, 1318.5f, 1568.0f};
  for (float t = random.Range(0.5f, 2.0f); t < kWinterSeconds; t += random.Range(2.8f, 5.5f)) {
    const float hz = kBells[random.Range(0, static_cast<int>(std::size(kBells)))];
    track.AddBell(t, {.hz = hz, .seconds = 3.5f, .amplitude = 0.1f, .brightness = 0.9f});
    if (random.Value() < 0.4f) {
      track.AddBell(t + 0.45f, {.hz = hz * 1.5f, .seconds = 3.0f, .amplitude = 0.06f});
    }
  }
  return track.ToClip(std::string(kSeasonTrackNames[1]), kTrackPeak);
}

}  // namespace

platform::AudioClip MakeSeasonTrack(int season, uint32_t seed) {
  if (season == 0) return MakeSummer(seed);
  if (season == 1) return MakeWinter(seed);
  return {};
}

}  // namespace acorn
