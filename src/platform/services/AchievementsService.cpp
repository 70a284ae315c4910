/*
 * Keeps unlocked achievements and best scores in two maps and mirrors them in a small text
 * profile. The constructor loads the profile, and a new unlock or a better score rewrites it
 * whole. Serialize and Parse must agree on the line format: a header, then lines of kind,
 * identifier and number.
 */
#include "platform/services/AchievementsService.h"

#include <charconv>
#include <sstream>

#include "platform/services/Files.h"

namespace platform {

namespace {

constexpr std::string_view kHeader = "acorn-hollow achievements 1";

// Identifiers are one word each: anything else cannot be written back and is refused.
bool Word(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s) {
    // A space would split the identifier into two words and make Parse refuse the whole profile.
    // Bytes from 0x80 up pass, so UTF-8 text is accepted.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool Number(const std::string& s, int64_t& out) {
  // The whole text must be the number: "12x" stops early and is refused, as is a value beyond 64
  // bits.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

LocalAchievementsService::LocalAchievementsService(std::string dataFolder, LogFn log)
    : folder_(std::move(dataFolder)), log_(std::move(log)) {
  Load();
}

std::string LocalAchievementsService::Serialize() const {
  std::ostringstream out;
  out << kHeader << "\n";
  // The map gives identifiers in sorted order, so the number is what preserves the order of
  // unlocking.
  for (const auto& [id, order] : unlocked)
    out << "achievement " << id << " " << order << "\n";
  for (const auto& [board, score] : best)
    out << "best " << board << " " << score << "\n";
  return out.str();
}

bool LocalAchievementsService::Parse(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return false;
  // Filled aside and moved in at the end, so a refused text leaves the current profile untouched.
  std::map<std::string, int64_t> u, b;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string kind, id, value, extra;
    int64_t n = 0;
    // Exactly three words, the last a number; if an identifier repeats, the later line wins.
    if (!(words >> kind >> id >> value) || (words >> extra) || !Number(value, n)) return false;
    if (kind == "achievement")
      u[id] = n;
    else if (kind == "best")
      b[id] = n;
    else
      return false;
  }
  unlocked = std::move(u);
  best = std::move(b);
  return true;
}

void LocalAchievementsService::Load() {
  if (folder_.empty()) return;
  const std::string path = folder_ + kFileName;
  // A missing file is a first start, not damage.
  if (!FileExists(path)) return;
  std::string error;
  auto bytes = ReadFile(path, &error);
  if (bytes && Parse(std::string(bytes->begin(), bytes->end()))) return;
  // A damaged profile is kept aside, never overwritten, and the player starts a new one.
  auto aside = MoveAsideNumbered(path, "damaged");
  if (log_) log_("The achievements profile does not read" + (aside ? ", kept as " + *aside : ""));
}

void LocalAchievementsService::Save() {
  if (folder_.empty()) return;
  std::string error;
  if (!WriteFileAtomic(folder_ + kFileName, Serialize(), &error) && log_) log_(error);
}

void LocalAchievementsService::SignIn(std::function<void(bool)> done) {
  ++signIns;
  if (done) done(signInSucceeds);
}

void LocalAchievementsService::ShowAchievements() {
  ++achievementScreens;
  if (onShowAchievements) onShowAchievements();
}

void LocalAchievementsService::ReportScore(int64_t score, const std::string& board,
                                           std::function<void(bool)> done) {
  // Recorded before the check, so refused reports are listed too.
  scores.push_back({score, board});
  if (!Word(board)) {
    if (done) done(false);
    return;
  }
  auto it = best.find(board);
  // A first score is stored even when it is zero or negative; an equal one causes no write.
  if (it == best.end() || score > it->second) {
    best[board] = score;
    Save();
  }
  if (done) done(true);
}

void LocalAchievementsService::ShowLeaderboards() {
  ++leaderboardScreens;
  if (onShowLeaderboards) onShowLeaderboards();
}

void LocalAchievementsService::Unlock(const std::string& achievement) {
  if (!Word(achievement) || Unlocked(achievement)) return;
  // The right side is evaluated before the new key is inserted: with two unlocked, the third gets
  // 2 + 1 = 3.
  unlocked[achievement] = static_cast<int64_t>(unlocked.size()) + 1;
  Save();
}

}  // namespace platform
