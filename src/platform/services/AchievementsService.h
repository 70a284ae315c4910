#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The outside achievements-and-leaderboards service: sign-in, the achievements screen, score
// reports and the leaderboards screen.
class AchievementsService {
 public:
  virtual ~AchievementsService() = default;
  // The callback is called once with success or failure.
  virtual void SignIn(std::function<void(bool)> done) = 0;
  virtual void ShowAchievements() = 0;
  virtual void ReportScore(int64_t score, const std::string& board,
                           std::function<void(bool)> done) = 0;
  virtual void ShowLeaderboards() = 0;
};

// The provider used on desktop: the local player is signed in at once and scores are kept in
// memory for the run, so everything that waits for the service goes on immediately.
class LocalAchievementsService : public AchievementsService {
 public:
  struct Score {
    int64_t score;
    std::string board;
  };

  void SignIn(std::function<void(bool)> done) override {
    ++signIns;
    if (done) done(signInSucceeds);
  }
  void ShowAchievements() override { ++achievementScreens; }
  void ReportScore(int64_t score, const std::string& board,
                   std::function<void(bool)> done) override {
    scores.push_back({score, board});
    if (done) done(true);
  }
  void ShowLeaderboards() override { ++leaderboardScreens; }

  bool signInSucceeds = true;
  int signIns = 0;
  int achievementScreens = 0;
  int leaderboardScreens = 0;
  std::vector<Score> scores;
};

}  // namespace platform
