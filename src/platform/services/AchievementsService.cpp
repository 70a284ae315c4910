/*
 * Keeps unlocked achievements and best scores in two maps and mirrors them to a small text
 * profile. Construction loads the profile through Parse, and a report or unlock that changes a map
 * rewrites it whole through Serialize and Save. Parse takes what Serialize writes, one entry a
 * line with words split by spaces, so identifiers pass Word both when they come in and when they
 * are read back. With an empty folder, loading and saving do nothing.
 */
#include "platform/services/AchievementsService.h"

#include <charconv>
#include <sstream>

#include "platform/services/Files.h"
#include "platform/services/Utf8.h"

namespace platform {

namespace {

constexpr std::string_view kHeader = "acorn-hollow achievements 1";

// Identifiers are one word each: anything else cannot be written back and is refused.
// and each is UTF-8, as the state's JSON and the achievements window show them.
bool Word(const std::string& s) {
  // The limit counts bytes, not characters.
  if (s.empty() || s.size() > 200) return false;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // A space or line break inside an identifier would split its entry when Parse reads the words
    // back.
    if (c <= 0x20 || c == 0x7f) return false;
    const size_t n = Utf8SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool Number(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The number must fill the whole word: "12" passes, "12x" stops at the x and is refused, and a
  // value beyond int64_t fails through ec.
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
  // Entries gather in local maps, so a bad line part way through leaves the members as they were.
  std::map<std::string, int64_t> u, b;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    // No profile of ours holds more; a longer one would cost a map node a line.
    if (u.size() + b.size() >= kMaxEntries) return false;
    std::istringstream words(line);
    std::string kind, id, value, extra;
    int64_t n = 0;
    // Exactly three words make an entry; a fourth refuses the whole profile.
    if (!(words >> kind >> id >> value) || (words >> extra) || !Number(value, n)) return false;
    if (!Word(id)) return false;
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
  // The name is appended directly, so the folder must end in a separator.
  const std::string path = folder_ + kFileName;
  if (EntryKindOf(path) == EntryKind::Missing) return;
  auto text = ReadTextFile(path, kProfileFile);
  if (text && Parse(*text)) return;
  // A damaged profile is kept aside, never overwritten, and the player starts a new one.
  auto aside = MoveAsideNumbered(path, "damaged");
  if (log_)
    log_("The achievements profile " + path + " does not read (" +
         (text ? std::string("not a valid profile") : text.error()) + ")" +
         (aside ? ", kept aside as " + *aside : ", and could not be moved aside"));
}

void LocalAchievementsService::Save() {
  if (folder_.empty()) return;
  // A failed write is only logged; the maps in memory keep the change.
  if (Status s = WriteFileDurably(folder_ + kFileName, Serialize()); !s && log_) log_(s.error());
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
  // Recorded before the board is checked, so refused reports are listed too.
  scores.push_back({score, board});
  if (!Word(board)) {
    if (done) done(false);
    return;
  }
  auto it = best.find(board);
  // A board's first score is stored whatever its value; after that only a higher one is. With a
  // best of 500, another 500 writes nothing and 501 saves.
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
  // The size is read before the new key is inserted: with two unlocked, the third gets order 3.
  unlocked[achievement] = static_cast<int64_t>(unlocked.size()) + 1;
  Save();
}

}  // namespace platform
