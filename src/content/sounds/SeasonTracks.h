#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/GameTypes.h"
#include "platform/audio/AudioClip.h"

namespace acorn {

constexpr int kSeasonTrackCount = 2;
static_assert(kSeasonTrackCount == kSeasonCount, "one track per season");

// Clip names by season: summer 0, winter 1.
constexpr std::array<std::string_view, kSeasonTrackCount> kSeasonTrackNames = {"SUMMER", "WINTER"};

// The looping background music of a season (0 summer, 1 winter): a quiet track of some 20 to 40
// seconds whose end runs on into its start without a seam. Same seed, same samples. Any other
// season gives an empty clip.
platform::AudioClip MakeSeasonTrack(int season, uint32_t seed);
inline platform::AudioClip MakeSeasonTrack(Season season, uint32_t seed) {
  return MakeSeasonTrack(static_cast<int>(season), seed);
}

}  // namespace acorn
