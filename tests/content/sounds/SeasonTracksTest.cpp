/*
 * Checks the two season tracks as background loops: a smooth wrap, a bounded length and level,
 * repeatability from a seed, and a clear difference in spectrum. Track makes both on first use and
 * the tests share them. MeasureSeam treats the samples as a ring and compares the wrap with its
 * surroundings, so the limit adapts to the music; a sine with a known cut first shows that this
 * check can fail.
 */
#include "content/sounds/SeasonTracks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sounds/SoundEffects.h"
#include "content/sounds/SoundSpectrum.h"
#include "content/sounds/Waveforms.h"

namespace acorn {
namespace {

constexpr uint32_t kSeed = 77;

// Both clips are built on the first call and kept until the program ends. The season indexes the
// array directly, so it must be 0 or 1.
const platform::AudioClip& Track(int season) {
  static const platform::AudioClip tracks[] = {MakeSeasonTrack(0, kSeed),
                                               MakeSeasonTrack(1, kSeed)};
  return tracks[season];
}

// Sums in double because a 20 second track has 960000 small squares, which a float total would
// round away. An empty clip gives 0 instead of a division by zero.
float Rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples)
    sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
}

// How the loop behaves where its end runs into its start, against the same measures just
// before and after: the step between neighbouring samples and the bend (second difference).
struct Seam {
  float step;
  float nearbyStep;
  float bend;
  float nearbyBend;
};

Seam MeasureSeam(const std::vector<float>& s, int neighbourhood) {
  const int n = static_cast<int>(s.size());
  // Wraps any index, negative ones included: for i = -1, -1 % n is -1, adding n gives n - 1, the
  // last sample. The samples must not be empty, since n is a divisor.
  auto at = [&](int i) { return s[static_cast<std::size_t>((i % n + n) % n)]; };
  // Two second differences straddle the wrap, one centred on the last sample and one on the first;
  // the larger counts.
  Seam seam{std::fabs(at(0) - at(-1)), 0.0f,
            std::max(std::fabs(at(0) - 2 * at(-1) + at(-2)), std::fabs(at(1) - 2 * at(0) + at(-1))),
            0.0f};
  // Starting at 1 would include the bend centred on sample -1, which crosses the wrap, and a bad
  // seam would then raise its own limit.
  for (int i = 2; i < neighbourhood; ++i) {
    for (int j : {i, -i}) {  // after and before the seam
      seam.nearbyStep = std::max(seam.nearbyStep, std::fabs(at(j) - at(j - 1)));
      seam.nearbyBend = std::max(seam.nearbyBend, std::fabs(at(j + 1) - 2 * at(j) + at(j - 1)));
    }
  }
  return seam;
}

constexpr int kNeighbourhood = 24000;  // half a second on each side of the seam

bool SeamIsSmooth(const std::vector<float>& samples) {
  const Seam seam = MeasureSeam(samples, kNeighbourhood);
  return seam.step <= seam.nearbyStep && seam.bend <= seam.nearbyBend;
}

TEST(SeasonTracksTest, SeamCheckCatchesALoopCutMidWave) {
  // A sine that stops a third of a cycle early jumps at the wrap; one with whole cycles does not.
  std::vector<float> whole(96000);
  // A cycle is 120 samples, so 96000 holds 800 whole ones and dropping 40 removes a third. The cut
  // wave ends near -0.25 and restarts at 0, while its ordinary steps stay below 0.016.
  std::vector<float> cut(96000 - 40);
  for (std::size_t i = 0; i < whole.size(); ++i)
    whole[i] = 0.3f * SineWave(i / 120.0);
  for (std::size_t i = 0; i < cut.size(); ++i)
    cut[i] = whole[i];
  EXPECT_TRUE(SeamIsSmooth(whole));
  EXPECT_FALSE(SeamIsSmooth(cut));
}

TEST(SeasonTracksTest, BothSeasonsLoopWithoutAJump) {
  for (int season : {0, 1}) {
    const platform::AudioClip& track = Track(season);
    SCOPED_TRACE(track.name);
    // Compares the measures here instead of calling SeamIsSmooth, so a failure prints the values
    // and tells a step from a bend.
    const Seam seam = MeasureSeam(track.samples, kNeighbourhood);
    EXPECT_LE(seam.step, seam.nearbyStep);
    EXPECT_LE(seam.bend, seam.nearbyBend);
  }
}

TEST(SeasonTracksTest, TracksAreLongQuietBackgroundLoops) {
  const std::vector<platform::AudioClip> effects = MakeSoundEffects(kSeed);
  float quietestEffect = 1.0f;
  for (const platform::AudioClip& clip : effects)
    quietestEffect = std::min(quietestEffect, Rms(clip.samples));
  const char* names[] = {"SUMMER", "WINTER"};
  for (int season : {0, 1}) {
    const platform::AudioClip& track = Track(season);
    SCOPED_TRACE(names[season]);
    EXPECT_EQ(track.name, names[season]);
    EXPECT_EQ(track.sampleRate, 48000);
    EXPECT_EQ(track.channels, 1);
    EXPECT_GE(track.Length(), 20.0f);
    EXPECT_LE(track.Length(), 40.0f);
    float peak = 0.0f;
    for (float s : track.samples) {
      // Needed before the peak: std::max(peak, NaN) keeps the old peak, so a NaN would go
      // unnoticed.
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 0.5f);
    const float rms = Rms(track.samples);
    EXPECT_GT(rms, 0.02f) << "too faint to hear";
    EXPECT_LT(rms, 0.12f);
    // This limit is the tighter one when the quietest effect is below 0.06: at 0.04 the track must
    // stay under 0.08.
    EXPECT_LT(rms, 2.0f * quietestEffect) << "would cover the effects";
    // Never silent for long: every second carries some sound.
    for (std::size_t start = 0; start + 48000 <= track.samples.size(); start += 48000) {
      const std::vector<float> second(track.samples.begin() + start,
                                      track.samples.begin() + start + 48000);
      EXPECT_GT(Rms(second), 0.005f) << "second " << start / 48000;
    }
  }
}

TEST(SeasonTracksTest, SameSeedSameTrackAndTheSeasonsDiffer) {
  // Compares a fresh track with the cached one, so a result that depended on earlier calls would
  // fail.
  EXPECT_EQ(MakeSeasonTrack(Season::SUMMER, kSeed).samples, Track(0).samples);
  EXPECT_EQ(MakeSeasonTrack(Season::WINTER, kSeed).samples, Track(1).samples);
  EXPECT_NE(MakeSeasonTrack(0, kSeed + 1).samples, Track(0).samples);
  const float apart =
      sound_test::FingerprintDistance(sound_test::BandFingerprint(Track(0).samples, 48000),
                                      sound_test::BandFingerprint(Track(1).samples, 48000));
  EXPECT_GT(apart, 6.0f);
}

TEST(SeasonTracksTest, UnknownSeasonGivesAnEmptyClip) {
  // The nearest values outside the valid seasons 0 and 1.
  for (int season : {-1, 2})
    EXPECT_TRUE(MakeSeasonTrack(season, kSeed).samples.empty());
}

}  // namespace
}  // namespace acorn
