/*
 * Turns the text of the settings file into a ServiceSettings value. Load reads the file and hands
 * its bytes to Parse, which starts from the defaults and overwrites a field for each line it
 * understands. Problems go to the log callback, if there is one, and never stop the reading.
 */
#include "platform/services/ServiceSettings.h"

#include <charconv>
#include <sstream>

#include "platform/core/FloatChars.h"
#include "platform/services/Files.h"

namespace platform {

namespace {

// No "\n" in the set because getline has already taken it; "\r" is there for files with Windows
// line ends.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The match is exact, so "True" is refused. On false, `out` keeps its value, which is how the
// default survives a bad line.
bool ParseBool(const std::string& v, bool& out) {
  if (v == "1" || v == "true" || v == "yes" || v == "on") {
    out = true;
    return true;
  }
  if (v == "0" || v == "false" || v == "no" || v == "off") {
    out = false;
    return true;
  }
  return false;
}

bool ParseSeconds(const std::string& v, double& out) {
  double d = 0;
  auto [ptr, ec] = FloatFromChars(v.data(), v.data() + v.size(), d);
  // The number must use up the whole value, so "5s" is refused. The range test is written so that
  // NaN fails it too; 0 and 600 themselves pass.
  if (ec != std::errc() || ptr != v.data() + v.size() || !(d >= 0.0 && d <= 600.0)) return false;
  out = d;
  return true;
}

}  // namespace

ServiceSettings ServiceSettings::Parse(const std::string& text,
                                       const std::function<void(const std::string&)>& log) {
  ServiceSettings s;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto complain = [&](const std::string& why) {
    if (log) log(std::string(kFileName) + " line " + std::to_string(number) + ": " + why);
  };
  while (std::getline(in, line)) {
    // Blank and comment lines count as well, so the logged number matches the one an editor shows.
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      complain("no '=' in \"" + line + "\"");
      continue;
    }
    // Only the first '=' splits, so "a = b=c" gives the value "b=c". When a key is repeated, the
    // later good line wins.
    std::string key = Trim(line.substr(0, eq));
    std::string value = Trim(line.substr(eq + 1));
    bool ok = true;
    if (key == "store-platform")
      s.storePlatform = value;
    else if (key == "rongyao")
      ok = ParseBool(value, s.isRongYao);
    else if (key == "rewarded-seconds")
      ok = ParseSeconds(value, s.rewardedSeconds);
    else if (key == "sign-in-fails")
      ok = ParseBool(value, s.signInFails);
    else if (key == "show-fps")
      ok = ParseBool(value, s.showFps);
    else if (key == "ask-consent")
      ok = ParseBool(value, s.askConsent);
    else if (key == "privacy-url")
      s.privacyUrl = value;
    else if (key == "service-url")
      s.serviceUrl = value;
    else if (key == "more-games-url")
      s.moreGamesUrl = value;
    else
      complain("unknown key " + key);
    if (!ok) complain("bad value \"" + value + "\" for " + key);
  }
  return s;
}

ServiceSettings ServiceSettings::Load(const std::string& dataFolder,
                                      const std::function<void(const std::string&)>& log) {
  if (dataFolder.empty()) return {};
  // Joined without a separator, so the folder path has to end with its own.
  const std::string path = dataFolder + kFileName;
  if (!FileExists(path)) return {};
  std::string error;
  auto bytes = ReadFile(path, &error);
  if (!bytes) {
    if (log) log(error);
    return {};
  }
  return Parse(std::string(bytes->begin(), bytes->end()), log);
}

}  // namespace platform
