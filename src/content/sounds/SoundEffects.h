#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/GameTypes.h"
#include "platform/audio/AudioClip.h"

namespace acorn {

constexpr int kSoundEffectCount = 25;
static_assert(kSoundEffectCount == kSoundCount, "one effect per sound index");

// Clip names, in sound-index order (MENU_CLICK 0 ... DIGGING 24); a creature of kind k uses
// 7 + 3k and 8 + 3k for its attacks and 9 + 3k for its death.
constexpr std::array<std::string_view, kSoundEffectCount> kSoundEffectNames = {
    "MENU_CLICK",     "QUEST_NEW",      "QUEST_COMPLETE", "COLLECT_SINGLE",   "COLLECT_GOLDCORN",
    "PLAYER_ATTACK1", "PLAYER_ATTACK2", "MOUSE_ATTACK1",  "MOUSE_ATTACK2",    "MOUSE_DIE",
    "SNAKE_ATTACK1",  "SNAKE_ATTACK2",  "SNAKE_DIE",      "SQUIRREL_ATTACK1", "SQUIRREL_ATTACK2",
    "SQUIRREL_DIE",   "WOLF_ATTACK1",   "WOLF_ATTACK2",   "WOLF_DIE",         "BADGER_ATTACK1",
    "BADGER_ATTACK2", "BADGER_DIE",     "CHILD_NEED",     "CHILD_CALL",       "DIGGING",
};

// Synthesises every sound effect of the game, in sound-index order. The same seed always gives
// the same samples; the game ships no recorded sound.
std::vector<platform::AudioClip> MakeSoundEffects(uint32_t seed);

// One effect by its sound index (0 ... kSoundEffectCount - 1); an index out of range gives an
// empty clip.
platform::AudioClip MakeSoundEffect(int index, uint32_t seed);
inline platform::AudioClip MakeSoundEffect(SoundIndex index, uint32_t seed) {
  return MakeSoundEffect(static_cast<int>(index), seed);
}

}  // namespace acorn
