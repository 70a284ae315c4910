#pragma once

#include <cstdint>
#include <functional>
#include <map>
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
  // Unlocks an achievement by its identifier; unlocking it again changes nothing.
  virtual void Unlock(const std::string& achievement) { (void)achievement; }
};

// The desktop provider: a local profile in the data folder ("achievements-profile", written
// through a temporary file and a rename) with the unlocked achievements and the best score per
// leaderboard. Sign-in succeeds offline unless told to fail; its screens are the game's own
// windows, opened through the two handlers. Without a folder the profile lives in memory.
class LocalAchievementsService : public AchievementsService {
 public:
  struct Score {
    int64_t score;
    std::string board;
  };
  using LogFn = std::function<void(const std::string&)>;

  LocalAchievementsService() = default;
  LocalAchievementsService(std::string dataFolder, LogFn log);

  void SignIn(std::function<void(bool)> done) override;
  void ShowAchievements() override;
  void ReportScore(int64_t score, const std::string& board,
                   std::function<void(bool)> done) override;
  void ShowLeaderboards() override;
  void Unlock(const std::string& achievement) override;

  bool Unlocked(const std::string& achievement) const { return unlocked.count(achievement) > 0; }

  bool signInSucceeds = true;
  int signIns = 0;
  int achievementScreens = 0;
  int leaderboardScreens = 0;
  std::vector<Score> scores;                // every report, in order
  std::map<std::string, int64_t> best;      // the best score per leaderboard
  std::map<std::string, int64_t> unlocked;  // achievement -> order of unlocking (1, 2, ...)
  std::function<void()> onShowAchievements;
  std::function<void()> onShowLeaderboards;

  static constexpr const char* kFileName = "achievements-profile";
  // Entries of a profile at most: the game has a dozen achievements and two leaderboards.
  static constexpr size_t kMaxEntries = 1024;
  // The profile's text, public so tests can read and damage it.
  std::string Serialize() const;
  bool Parse(const std::string& text);

 private:
  void Load();
  void Save();
  std::string folder_;
  LogFn log_;
};

}  // namespace platform
