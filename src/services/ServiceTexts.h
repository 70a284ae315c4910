#pragma once

#include <string_view>

namespace acorn {

// The texts of the sponsor screen, the toasts, the publisher buttons and the achievements and
// leaderboards windows, in Chinese (0), Russian (1) and English (2), the order of the game's
// languages.
enum class ServiceText {
  SponsorTitle,
  SponsorThanks,
  SponsorRewardIn,  // "{0}": seconds left
  SponsorClosesIn,  // "{0}": seconds left
  NoBrowser,
  AchievementsTitle,
  LeaderboardsTitle,
  Unlocked,
  Locked,
  Privacy,
  Service,
  MoreGames,
  CleanData,
  NoScoreYet,
  TreasureBoxTap,
  DataCleaned,
  LeaderboardCorns,
  LeaderboardExperience,
  ConsentTitle,
  ConsentBody,
  ConsentAgree,
  Count
};

inline constexpr int kServiceLanguages = 3;

std::string_view ServiceTextOf(int language, ServiceText text);
// The achievement of AchievementsEvent `event` (0 to 12) by its name in the language.
std::string_view AchievementName(int language, int event);
std::string_view AchievementDescription(int language, int event);

}  // namespace acorn
