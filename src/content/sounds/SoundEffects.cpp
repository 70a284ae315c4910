/*
 * Builds short sound clips purely by calculation. MakeSoundEffects asks MakeSoundEffect for every
 * index in turn; that one picks a recipe by index, makes a canvas of the recipe's length, lets the
 * recipe's function draw on it and turns the canvas into a named clip. The drawing functions share
 * no state: each writes to the canvas it is handed and takes its randomness from there, so a
 * function can be changed without touching the rest. Inside a function the voices come first and
 * LowPass or HighPass last, because those shape the whole sheet. kRecipes and kSoundEffectNames
 * must keep the same order.
 */
#include "content/sounds/SoundEffects.h"

#include <string>

#include "content/sounds/SoundCanvas.h"

namespace acorn {

namespace {

// Each effect is drawn by one small function onto a canvas of its own length. The seed varies
// the noise and nudges pitches a little, never the character of the sound.

void MenuClick(SoundCanvas& c) {
  // A crisp tick: a bright snap over a short wooden knock, with a breath of noise.
  c.AddTone(0.0f, {.startHz = 1900.0f,
                   .endHz = 1700.0f,
                   .envelope = {.attack = 0.0005f, .release = 0.02f, .curve = 3.0f},
                   .amplitude = 0.6f});
  // This upper tone is over after 0.0063 s while the one above lasts 0.0205 s, so the brightness
  // is heard only in the first moment.
  c.AddTone(0.0f, {.startHz = 4200.0f,
                   .endHz = 4000.0f,
                   .envelope = {.attack = 0.0003f, .release = 0.006f, .curve = 2.0f},
                   .amplitude = 0.4f});
  c.AddNoise(0.0f, {.envelope = {.attack = 0.0005f, .release = 0.01f, .curve = 3.0f},
                    .amplitude = 0.12f,
                    .startHz = 3800.0f,
                    .endHz = 3000.0f,
                    .q = 1.5f});
}

void QuestNew(SoundCanvas& c) {
  // Three chime strokes climbing a major chord.
  const float notes[] = {784.0f, 1046.5f, 1318.5f};
  for (int i = 0; i < 3; ++i) {
    // The strokes start at 0, 0.1 and 0.2 s and ring for 0.75 s each, so they overlap. The last
    // one ends at 0.95 s, exactly the canvas length in kRecipes; a later start or longer ring
    // needs a longer canvas.
    c.AddBell(0.1f * i, {.hz = notes[i], .seconds = 0.75f, .amplitude = 0.5f, .brightness = 0.6f});
  }
}

void QuestComplete(SoundCanvas& c) {
  // A short horn call: three quick notes up to a held top note over its chord.
  const float run[] = {392.0f, 523.3f, 659.3f};
  for (int i = 0; i < 3; ++i) {
    // A note lasts 0.012 + 0.06 + 0.08 = 0.152 s but the next starts after 0.13 s, so neighbours
    // overlap by 0.022 s and the run has no gaps.
    c.AddFm(0.13f * i, {.carrierHz = run[i],
                        .endHz = run[i],
                        .ratio = 1.0f,
                        .index = 2.2f,
                        .envelope = {.attack = 0.012f, .hold = 0.06f, .release = 0.08f},
                        .amplitude = 0.45f});
  }
  for (float hz : {784.0f, 523.3f, 659.3f}) {
    // The chord enters at 0.39 s, just before the third run note ends at 0.412 s. The test against
    // 784.0f is exact because hz is copied from the same literal in the loop's list; change both
    // together, or the top note falls to 0.22 like the other two.
    c.AddFm(0.39f, {.carrierHz = hz,
                    .endHz = hz,
                    .ratio = 1.0f,
                    .index = 2.6f,
                    .envelope = {.attack = 0.02f, .hold = 0.35f, .release = 0.45f, .curve = 1.5f},
                    .amplitude = hz == 784.0f ? 0.45f : 0.22f});
  }
}

void CollectSingle(SoundCanvas& c) {
  // A soft, woody pluck: the string's bright overtones are rounded off.
  c.AddPluck(0.0f, {.hz = 196.0f, .seconds = 0.4f, .amplitude = 0.8f, .brightness = 0.25f});
  // Must follow the pluck: the filter shapes the sheet as a whole, so on a still empty canvas it
  // would have nothing to round off.
  c.LowPass(2200.0f);
}

void CollectGoldCorn(SoundCanvas& c) {
  // The second bell sounds a fifth higher (3136 / 2093 is about 1.5) and 0.07 s later, and it
  // stops first, at 0.77 s against 0.9 s.
  c.AddBell(0.0f, {.hz = 2093.0f, .seconds = 0.9f, .amplitude = 0.5f, .brightness = 0.8f});
  c.AddBell(0.07f, {.hz = 3136.0f, .seconds = 0.7f, .amplitude = 0.35f, .brightness = 0.8f});
  // Glitter: tiny high pings scattered over the ring.
  for (int i = 0; i < 12; ++i) {
    // The pitch is drawn in a statement of its own, before the start time. Two draws inside one
    // argument list could be evaluated in either order, and the same seed could then give
    // different sounds on different compilers.
    const float hz = c.Random().Range(6000.0f, 11000.0f);
    // The latest ping starts just before 0.6 s and lasts 0.041 s, so the glitter is over while the
    // first bell still rings.
    c.AddTone(c.Random().Range(0.02f, 0.6f),
              {.startHz = hz,
               .endHz = hz * 1.05f,
               .envelope = {.attack = 0.001f, .release = 0.04f, .curve = 3.0f},
               .amplitude = 0.12f});
  }
}

void PlayerAttackChitter(SoundCanvas& c) {
  // A fast chitter: quick falling chirps.
  for (int i = 0; i < 9; ++i) {
    // Each chirp gets its own top pitch between 3744 and 4056 Hz. The end pitch is a fraction of
    // it, so the fall covers the same musical interval every time.
    const float top = 3900.0f * c.Random().Range(0.96f, 1.04f);
    // A chirp lasts 0.026 s and the next begins after 0.034 s. The 0.008 s of silence between them
    // keeps the chirps separate.
    c.AddTone(0.034f * i, {.startHz = top,
                           .endHz = top * 0.66f,
                           .envelope = {.attack = 0.002f, .release = 0.024f, .curve = 1.5f},
                           .amplitude = 0.5f,
                           .wave = Wave::kTriangle});
  }
}

void PlayerAttackScratch(SoundCanvas& c) {
  // Three claw swipes: bright noise whose colour sweeps upwards.
  for (int i = 0; i < 3; ++i) {
    // Each swipe lasts 0.09 s in a 0.12 s step, so 0.03 s of silence parts them; the last ends at
    // 0.33 s of the 0.36 s canvas.
    c.AddNoise(0.12f * i, {.envelope = {.attack = 0.01f, .hold = 0.03f, .release = 0.05f},
                           .amplitude = 0.8f,
                           .startHz = 3000.0f,
                           .endHz = 7000.0f,
                           .q = 2.5f});
  }
}

void MouseSqueak(SoundCanvas& c) {
  // The vibrato runs at 38 Hz, so almost six wobbles fit into the 0.15 s squeak and give it a
  // rough edge rather than a slow waver.
  c.AddTone(0.0f, {.startHz = 5600.0f,
                   .endHz = 6600.0f,
                   .envelope = {.attack = 0.01f, .hold = 0.07f, .release = 0.07f},
                   .amplitude = 0.6f,
                   .vibratoHz = 38.0f,
                   .vibratoDepth = 0.03f});
}

void MouseDoubleSqueak(SoundCanvas& c) {
  for (int i = 0; i < 2; ++i) {
    // The second squeak sits 700 Hz above the first, gliding from 9300 to 9900 Hz. Each lasts
    // 0.076 s, which leaves a short pause before the next at 0.11 s.
    c.AddTone(0.11f * i, {.startHz = 8600.0f + 700.0f * i,
                          .endHz = 9200.0f + 700.0f * i,
                          .envelope = {.attack = 0.006f, .hold = 0.04f, .release = 0.03f},
                          .amplitude = 0.6f});
  }
}

void MouseDie(SoundCanvas& c) {
  c.AddTone(0.0f, {.startHz = 7000.0f,
                   .endHz = 2400.0f,
                   .envelope = {.attack = 0.01f, .hold = 0.15f, .release = 0.4f, .curve = 1.5f},
                   .amplitude = 0.6f,
                   .vibratoHz = 12.0f,
                   .vibratoDepth = 0.05f});
}

void SnakeHiss(SoundCanvas& c) {
  // For a high-pass the glide moves the lower edge of the noise, so raising it from 5500 to 6500
  // Hz makes the hiss thinner as it goes on.
  c.AddNoise(0.0f, {.envelope = {.attack = 0.06f, .hold = 0.3f, .release = 0.3f, .curve = 1.5f},
                    .amplitude = 0.8f,
                    .colour = NoiseColour::kHighPass,
                    .startHz = 5500.0f,
                    .endHz = 6500.0f,
                    .q = 0.8f});
}

void SnakeRattle(SoundCanvas& c) {
  // A dry rattle: a quick train of short, mid-high ticks.
  for (int i = 0; i < 34; ++i) {
    // The ticks come 48 to the second, about 0.021 s apart, and last 0.017 s each. The last starts
    // at 33 / 48 = 0.6875 s and ends near 0.705 s of the 0.75 s canvas. The divisor has to stay a
    // float: integer division would put every tick at 0.
    c.AddNoise(i / 48.0f, {.envelope = {.attack = 0.001f, .release = 0.016f, .curve = 2.5f},
                           .amplitude = 0.9f,
                           .startHz = 1600.0f,
                           .endHz = 1500.0f,
                           .q = 2.5f});
  }
}

void SnakeDie(SoundCanvas& c) {
  // The hiss runs out of breath: its colour sinks while it fades, over a dull thump.
  c.AddNoise(0.0f, {.envelope = {.attack = 0.02f, .hold = 0.2f, .release = 0.75f, .curve = 1.5f},
                    .amplitude = 0.7f,
                    .colour = NoiseColour::kLowPass,
                    .startHz = 3000.0f,
                    .endHz = 250.0f,
                    .q = 0.9f});
  // The thump is gone after 0.305 s, while the noise above goes on to 0.97 s and ends the sound
  // alone.
  c.AddTone(0.0f, {.startHz = 120.0f,
                   .endHz = 55.0f,
                   .envelope = {.attack = 0.005f, .release = 0.3f, .curve = 2.0f},
                   .amplitude = 0.5f});
}

void SquirrelChatter(SoundCanvas& c) {
  // Rapid "chuk-chuk" calls: short buzzy notes with a breathy edge.
  for (int i = 0; i < 9; ++i) {
    const float start = 0.045f * i;
    // Tone and noise share one start so that they are heard as a single call. The noise ends after
    // 0.016 s and the tone after 0.035 s, inside the 0.045 s step, so calls never overlap.
    c.AddTone(start, {.startHz = 1350.0f,
                      .endHz = 1000.0f,
                      .envelope = {.attack = 0.002f, .hold = 0.008f, .release = 0.025f},
                      .amplitude = 0.35f,
                      .wave = Wave::kSquare});
    c.AddNoise(start, {.envelope = {.attack = 0.001f, .release = 0.015f},
                       .amplitude = 0.3f,
                       .startHz = 1200.0f,
                       .endHz = 1000.0f,
                       .q = 3.0f});
  }
  // Softens the upper harmonics of the square wave and the noise together, after all nine calls
  // are drawn.
  c.LowPass(6000.0f);
}

void SquirrelBark(SoundCanvas& c) {
  // Three throaty barks ("kuk").
  for (int i = 0; i < 3; ++i) {
    // A ratio of 1.5 puts part of the overtones between the whole multiples of the carrier, which
    // roughens the bark; a ratio of 1 would sound like a horn.
    c.AddFm(0.12f * i, {.carrierHz = 760.0f,
                        .endHz = 600.0f,
                        .ratio = 1.5f,
                        .index = 3.0f,
                        .envelope = {.attack = 0.004f, .hold = 0.03f, .release = 0.05f},
                        .amplitude = 0.6f});
  }
}

void SquirrelDie(SoundCanvas& c) {
  c.AddTone(0.0f, {.startHz = 3200.0f,
                   .endHz = 700.0f,
                   .envelope = {.attack = 0.01f, .hold = 0.2f, .release = 0.5f, .curve = 1.5f},
                   .amplitude = 0.5f,
                   .wave = Wave::kTriangle,
                   .vibratoHz = 8.0f,
                   .vibratoDepth = 0.03f});
}

void WolfGrowl(SoundCanvas& c) {
  // A low, rough rumble: a buzzing tone shaken by a fast uneven tremor.
  c.AddTone(0.0f, {.startHz = 82.0f,
                   .endHz = 78.0f,
                   .envelope = {.attack = 0.08f, .hold = 0.5f, .release = 0.3f, .curve = 1.5f},
                   .amplitude = 0.7f,
                   .wave = Wave::kSaw,
                   .vibratoHz = 7.0f,
                   .vibratoDepth = 0.04f,
                   .tremoloHz = 27.0f,
                   .tremoloDepth = 0.7f});
  // The breath has the same 0.88 s envelope times as the tone but keeps the default curve of 2, so
  // it fades faster than the tone's 1.5.
  c.AddNoise(0.0f, {.envelope = {.attack = 0.08f, .hold = 0.5f, .release = 0.3f},
                    .amplitude = 0.25f,
                    .colour = NoiseColour::kLowPass,
                    .startHz = 400.0f,
                    .endHz = 300.0f});
  c.LowPass(650.0f);
}

void WolfSnarl(SoundCanvas& c) {
  // A snapping snarl: higher and noisier than the growl, with a bared-teeth hiss.
  c.AddTone(0.0f, {.startHz = 190.0f,
                   .endHz = 150.0f,
                   .envelope = {.attack = 0.01f, .hold = 0.2f, .release = 0.25f},
                   .amplitude = 0.5f,
                   .wave = Wave::kSaw,
                   .tremoloHz = 41.0f,
                   .tremoloDepth = 0.6f});
  c.AddNoise(0.0f, {.envelope = {.attack = 0.01f, .hold = 0.2f, .release = 0.25f},
                    .amplitude = 0.6f,
                    .startHz = 1500.0f,
                    .endHz = 1100.0f,
                    .q = 0.9f});
  // The cutoff is far above the growl's 650 Hz, so the noise around 1500 Hz stays audible here.
  c.LowPass(3000.0f);
}

void WolfHowl(SoundCanvas& c) {
  // A howl: rises, holds with a slow waver, and sinks away.
  SoundCanvas howl(c.Seconds(), c.Random().NextU32());
  // The three envelope parts add up to 1.73 s, so the turn at a share of 0.35 comes about 0.6 s
  // in, during the hold. Changing any envelope time also moves the peak of the pitch.
  howl.AddTone(0.0f, {.startHz = 360.0f,
                      .endHz = 300.0f,
                      .turnHz = 620.0f,
                      .turnAt = 0.35f,
                      .envelope = {.attack = 0.15f, .hold = 0.6f, .release = 0.98f, .curve = 1.2f},
                      .amplitude = 0.55f,
                      .wave = Wave::kTriangle,
                      .vibratoHz = 5.0f,
                      .vibratoDepth = 0.015f});
  // The filter runs on a separate canvas, so it would leave untouched any voice added directly to
  // the target.
  howl.LowPass(1400.0f);
  c.Mix(howl, 0.0f, 1.0f);
}

void BadgerGrunt(SoundCanvas& c) {
  // A short nasal grunt: a buzz heard through a narrow throat.
  SoundCanvas buzz(c.Seconds(), c.Random().NextU32());
  buzz.AddTone(0.0f, {.startHz = 125.0f,
                      .endHz = 105.0f,
                      .envelope = {.attack = 0.01f, .hold = 0.08f, .release = 0.15f},
                      .amplitude = 0.6f,
                      .wave = Wave::kSquare});
  // The two filters leave a band of about 300 to 900 Hz. The 125 Hz fundamental lies below it, so
  // the ear gets mainly the square wave's odd harmonics, at first 375, 625 and 875 Hz.
  buzz.LowPass(900.0f);
  buzz.HighPass(300.0f);
  c.Mix(buzz, 0.0f, 1.0f);
}

void BadgerHuff(SoundCanvas& c) {
  // Two breathy huffs through the nose.
  for (int i = 0; i < 2; ++i) {
    // A huff lasts 0.175 s in a 0.2 s step, so a short pause of 0.025 s separates the two.
    c.AddNoise(0.2f * i, {.envelope = {.attack = 0.015f, .hold = 0.04f, .release = 0.12f},
                          .amplitude = 0.8f,
                          .colour = NoiseColour::kLowPass,
                          .startHz = 500.0f,
                          .endHz = 400.0f,
                          .q = 0.7f});
    c.AddTone(0.2f * i, {.startHz = 60.0f,
                         .endHz = 50.0f,
                         .envelope = {.attack = 0.01f, .hold = 0.04f, .release = 0.1f},
                         .amplitude = 0.4f});
  }
}

void BadgerDie(SoundCanvas& c) {
  // A long sinking moan that ends in a low sigh.
  SoundCanvas moan(c.Seconds(), c.Random().NextU32());
  moan.AddFm(0.0f, {.carrierHz = 300.0f,
                    .endHz = 150.0f,
                    .ratio = 1.0f,
                    .index = 2.5f,
                    .envelope = {.attack = 0.03f, .hold = 0.25f, .release = 0.55f, .curve = 1.3f},
                    .amplitude = 0.6f});
  moan.LowPass(1500.0f);
  // The carrier sinks an octave, from 300 to 150 Hz, and so passes below this cutoff on its way
  // down; the moan gets thinner as it falls.
  moan.HighPass(250.0f);
  c.Mix(moan, 0.0f, 1.0f);
}

void ChildNeed(SoundCanvas& c) {
  // Two small asking peeps, each lifting at its end.
  for (int i = 0; i < 2; ++i) {
    c.AddTone(0.15f * i, {.startHz = 1750.0f,
                          .endHz = 2300.0f,
                          .envelope = {.attack = 0.01f, .hold = 0.05f, .release = 0.05f},
                          .amplitude = 0.6f});
  }
}

void ChildCall(SoundCanvas& c) {
  // The parent's two-note call: a whistled "hoo-hee".
  c.AddTone(0.0f, {.startHz = 880.0f,
                   .endHz = 900.0f,
                   .envelope = {.attack = 0.03f, .hold = 0.15f, .release = 0.06f},
                   .amplitude = 0.55f,
                   .vibratoHz = 6.0f,
                   .vibratoDepth = 0.01f});
  // The first note ends at 0.24 s, so the second starts after a gap of just 0.01 s and the two are
  // heard as one call.
  c.AddTone(0.25f, {.startHz = 1180.0f,
                    .endHz = 1220.0f,
                    .envelope = {.attack = 0.03f, .hold = 0.2f, .release = 0.15f},
                    .amplitude = 0.55f,
                    .vibratoHz = 6.0f,
                    .vibratoDepth = 0.01f});
}

void Digging(SoundCanvas& c) {
  // Paws scraping snow: soft hushes dotted with crunching grains.
  for (int i = 0; i < 3; ++i) {
    // The random delay of up to 0.03 s keeps the strokes from sounding mechanical. The steps stay
    // at least 0.25 s long, more than the 0.21 s of a stroke, so strokes cannot run into each
    // other.
    const float start = 0.28f * i + c.Random().Range(0.0f, 0.03f);
    c.AddNoise(start, {.envelope = {.attack = 0.03f, .hold = 0.08f, .release = 0.1f},
                       .amplitude = 0.6f,
                       .colour = NoiseColour::kLowPass,
                       .startHz = 800.0f,
                       .endHz = 600.0f,
                       .q = 0.7f});
    // Setting grainsPerSecond switches the source from steady hiss to sparse clicks; this layer is
    // the crunch over the soft noise above.
    c.AddNoise(start, {.envelope = {.attack = 0.02f, .hold = 0.1f, .release = 0.09f},
                       .amplitude = 0.35f,
                       .startHz = 2600.0f,
                       .endHz = 1900.0f,
                       .q = 1.0f,
                       .grainsPerSecond = 900.0f});
  }
}

// One row of the table: how long the canvas is, how loud the finished clip may get and which
// function draws it.
struct EffectRecipe {
  float seconds;
  // Passed to ToClip, which scales the loudest sample to it. The amplitudes inside a recipe
  // therefore set the balance between its voices, not the final loudness.
  float peak;
  // Called without a null check. A table with too few rows still compiles and fills the rest with
  // null pointers, so every index needs its row.
  void (*draw)(SoundCanvas&);
};

// In sound-index order; the lengths leave room for each sound's tail.
constexpr EffectRecipe kRecipes[kSoundEffectCount] = {
    {0.04f, 0.7f, MenuClick},
    {0.95f, 0.7f, QuestNew},
    {1.25f, 0.75f, QuestComplete},
    {0.42f, 0.7f, CollectSingle},
    {1.0f, 0.7f, CollectGoldCorn},
    {0.34f, 0.8f, PlayerAttackChitter},
    {0.36f, 0.8f, PlayerAttackScratch},
    {0.17f, 0.6f, MouseSqueak},
    {0.2f, 0.6f, MouseDoubleSqueak},
    {0.58f, 0.65f, MouseDie},
    {0.68f, 0.7f, SnakeHiss},
    {0.75f, 0.75f, SnakeRattle},
    {1.0f, 0.7f, SnakeDie},
    {0.42f, 0.75f, SquirrelChatter},
    {0.34f, 0.75f, SquirrelBark},
    {0.72f, 0.7f, SquirrelDie},
    {0.9f, 0.85f, WolfGrowl},
    {0.48f, 0.85f, WolfSnarl},
    {1.8f, 0.8f, WolfHowl},
    {0.26f, 0.85f, BadgerGrunt},
    {0.4f, 0.85f, BadgerHuff},
    {0.85f, 0.85f, BadgerDie},
    {0.27f, 0.6f, ChildNeed},
    {0.66f, 0.6f, ChildCall},
    {0.86f, 0.75f, Digging},
};

}  // namespace

platform::AudioClip MakeSoundEffect(int index, uint32_t seed) {
  // Has to come before the table lookup, and it also keeps negative numbers out of the seed below.
  if (index < 0 || index >= kSoundEffectCount) return {};
  // The index, at most 24, fits in the low 8 bits below the shifted seed, so two effects never
  // share a canvas seed: seed 1 with index 2 gives 258. The seed is widened to 64 bits before the
  // shift so that its top bits are kept.
  const EffectRecipe& recipe = kRecipes[index];
  // Each effect has its own noise stream, so changing one recipe leaves the others as they were.
  SoundCanvas canvas(recipe.seconds, (static_cast<uint64_t>(seed) << 8) | index);
  recipe.draw(canvas);
  return canvas.ToClip(std::string(kSoundEffectNames[index]), recipe.peak);
}

std::vector<platform::AudioClip> MakeSoundEffects(uint32_t seed) {
  std::vector<platform::AudioClip> clips;
  clips.reserve(kSoundEffectCount);
  // Clips are added in index order, so a clip's position in the result equals its sound index.
  for (int index = 0; index < kSoundEffectCount; ++index) {
    clips.push_back(MakeSoundEffect(index, seed));
  }
  return clips;
}

}  // namespace acorn
