/*
 * Makes the full list of effects once from a fixed seed and checks names by index, level, quiet
 * ends, repeatability and how distinct the effects are. Distinctness rests on BandFingerprint,
 * which reduces a clip to its energy share per frequency band, and FingerprintDistance, which
 * compares two such results in decibels. A test on pure tones shows that this measure follows
 * pitch and not loudness. Two limits belong together: a new seed may move an effect by less than 3
 * dB, while different effects must be 6 dB apart.
 */
#include "content/sounds/SoundEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/sounds/SoundSpectrum.h"
#include "content/sounds/Waveforms.h"

namespace acorn {
namespace {

using sound_test::BandFingerprint;
using sound_test::FingerprintDistance;

constexpr uint32_t kSeed = 20261223;

// Effects are made once for the whole suite; each test only reads them.
const std::vector<platform::AudioClip>& Effects() {
  static const std::vector<platform::AudioClip> effects = MakeSoundEffects(kSeed);
  return effects;
}

// Squares are summed in double to limit rounding, and an empty clip gives 0 instead of a division
// by zero.
float Rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples)
    sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
}

std::vector<float> ToneSamples(float hz, float amplitude, float seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * 48000));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The phase is worked out from i each time, not accumulated, so rounding errors do not build
    // up into a pitch drift.
    samples[i] = amplitude * SineWave(hz * static_cast<double>(i) / 48000.0);
  }
  return samples;
}

// A tenth of the amplitude divides the power in every band by 100, which cancels in the shares. An
// octave moves the peak about three bands: 1130 Hz falls in band 11 and 2260 Hz in band 14.
TEST(SoundFingerprintTest, TellsPitchesApartButIgnoresLoudness) {
  const std::vector<float> a = BandFingerprint(ToneSamples(1130.0f, 0.5f, 0.3f), 48000);
  const std::vector<float> quiet = BandFingerprint(ToneSamples(1130.0f, 0.05f, 0.3f), 48000);
  const std::vector<float> octave = BandFingerprint(ToneSamples(2260.0f, 0.5f, 0.3f), 48000);
  EXPECT_LT(FingerprintDistance(a, quiet), 0.1f);
  EXPECT_GT(FingerprintDistance(a, octave), 15.0f);
  // A pure tone puts nearly all its energy in one band.
  int loudBands = 0;
  // -10 dB is a tenth of the total energy, so exactly one band may hold more than that.
  for (float db : a)
    loudBands += db > -10.0f ? 1 : 0;
  EXPECT_EQ(loudBands, 1);
}

TEST(SoundEffectsTest, MakesEveryEffectNamedInSoundIndexOrder) {
  const std::vector<platform::AudioClip>& effects = Effects();
  // Stops the test on a wrong count, because the fixed indices below reach 24.
  ASSERT_EQ(effects.size(), 25u);
  for (int i = 0; i < kSoundEffectCount; ++i) {
    EXPECT_EQ(effects[i].name, kSoundEffectNames[i]);
    EXPECT_EQ(effects[i].sampleRate, 48000);
    EXPECT_EQ(effects[i].channels, 1);
  }
  EXPECT_EQ(effects[0].name, "MENU_CLICK");
  EXPECT_EQ(effects[4].name, "COLLECT_GOLDCORN");
  EXPECT_EQ(effects[22].name, "CHILD_NEED");
  EXPECT_EQ(effects[24].name, "DIGGING");
  EXPECT_EQ(MakeSoundEffect(SoundIndex::WOLF_DIE, kSeed).name, "WOLF_DIE");
  // An effect made alone must equal the one made as part of the list.
  EXPECT_EQ(MakeSoundEffect(SoundIndex::CHILD_CALL, kSeed).samples, effects[23].samples);
  // A creature of kind k attacks with 7 + 3k and 8 + 3k and dies with 9 + 3k.
  const char* kinds[] = {"MOUSE", "SNAKE", "SQUIRREL", "WOLF", "BADGER"};
  // The five kinds fill 7 to 21 without gaps: WOLF is k = 3, so it owns 16, 17 and 18.
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(effects[7 + 3 * k].name, std::string(kinds[k]) + "_ATTACK1");
    EXPECT_EQ(effects[8 + 3 * k].name, std::string(kinds[k]) + "_ATTACK2");
    EXPECT_EQ(effects[9 + 3 * k].name, std::string(kinds[k]) + "_DIE");
  }
}

TEST(SoundEffectsTest, EveryEffectIsAudibleInRangeAndEndsInSilence) {
  for (const platform::AudioClip& clip : Effects()) {
    SCOPED_TRACE(clip.name);
    // Must come first, since front() and back() are undefined on an empty vector.
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_GE(clip.Length(), 0.03f);
    EXPECT_LE(clip.Length(), 2.0f);
    float peak = 0.0f;
    for (float s : clip.samples) {
      ASSERT_TRUE(std::isfinite(s));
      ASSERT_GE(s, -1.0f);
      ASSERT_LE(s, 1.0f);
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.5f);
    // The peak alone would accept a lone click: one full-scale sample in 48000 silent ones has an
    // RMS of only about 0.005.
    EXPECT_GT(Rms(clip.samples), 0.03f);
    // A clip that starts or stops on a loud sample clicks.
    EXPECT_LT(std::fabs(clip.samples.front()), 0.01f);
    EXPECT_LT(std::fabs(clip.samples.back()), 0.01f);
  }
}

TEST(SoundEffectsTest, SameSeedGivesTheSameSamples) {
  // Calls the maker again instead of using Effects(), which would compare the cached list with
  // itself.
  const std::vector<platform::AudioClip> again = MakeSoundEffects(kSeed);
  ASSERT_EQ(again.size(), Effects().size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].samples, Effects()[i].samples) << again[i].name;
  }
  // Index 24 is the last effect, so this fails if its samples depend on the ones made before it in
  // the list.
  EXPECT_EQ(MakeSoundEffect(24, kSeed).samples, Effects()[24].samples);
}

TEST(SoundEffectsTest, AnotherSeedChangesTheNoiseButNotTheSound) {
  const std::vector<platform::AudioClip> other = MakeSoundEffects(kSeed + 1);
  int changed = 0;
  for (std::size_t i = 0; i < other.size(); ++i) {
    if (other[i].samples != Effects()[i].samples) ++changed;
    const float distance = FingerprintDistance(BandFingerprint(other[i].samples, 48000),
                                               BandFingerprint(Effects()[i].samples, 48000));
    EXPECT_LT(distance, 3.0f) << other[i].name;
  }
  // One changed effect is enough, so an effect whose samples do not depend on the seed is allowed.
  EXPECT_GT(changed, 0);
}

TEST(SoundEffectsTest, EveryEffectSoundsDifferentFromEveryOther) {
  // Re-seeding moves an effect's fingerprint by under 3 dB (above); distinct effects must sit
  // at least twice that far apart.
  constexpr float kMargin = 6.0f;
  const std::vector<platform::AudioClip>& effects = Effects();
  std::vector<std::vector<float>> prints;
  for (const platform::AudioClip& clip : effects) {
    // Each fingerprint is computed once up front: 25 effects make 300 pairs, and transforming both
    // clips for every pair would repeat the costly part.
    prints.push_back(BandFingerprint(clip.samples, clip.sampleRate));
  }
  for (std::size_t a = 0; a < prints.size(); ++a) {
    for (std::size_t b = a + 1; b < prints.size(); ++b) {
      // The distance is a root mean square over 24 bands, so a gap in one band must be large: 30
      // dB gives sqrt(900 / 24), about 6.1, and passes, while 29 dB gives about 5.9 and fails.
      EXPECT_GE(FingerprintDistance(prints[a], prints[b]), kMargin)
          << effects[a].name << " and " << effects[b].name << " sound too much alike";
    }
  }
}

TEST(SoundEffectsTest, UnknownIndexGivesAnEmptyClip) {
  // Covers the index just below the range, the first one past its end, and one far beyond.
  for (int index : {-1, kSoundEffectCount, 1000}) {
    const platform::AudioClip clip = MakeSoundEffect(index, kSeed);
    EXPECT_TRUE(clip.samples.empty()) << index;
    EXPECT_TRUE(clip.name.empty()) << index;
  }
}

}  // namespace
}  // namespace acorn
