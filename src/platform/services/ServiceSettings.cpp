#include "platform/services/ServiceSettings.h"

#include <charconv>
#include <sstream>

#include "platform/core/FloatChars.h"
#include "platform/services/Files.h"

namespace platform {

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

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
  int complaints = 0;
  // The file is the player's (or anyone's): what it holds reaches the log cut short and with
  // its control bytes shown, and a file of nothing but mistakes says only the first few.
  auto complain = [&](const std::string& why) {
    ++complaints;
    if (!log || complaints > kMaxComplaints) return;
    log(std::string(kFileName) + " line " + std::to_string(number) + ": " + OutsideText(why));
  };
  while (std::getline(in, line)) {
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      complain("no '=' in \"" + line + "\"");
      continue;
    }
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
  if (log && complaints > kMaxComplaints)
    log(std::string(kFileName) + ": " + std::to_string(complaints - kMaxComplaints) +
        " more lines not understood");
  return s;
}

ServiceSettings ServiceSettings::Load(const std::string& dataFolder,
                                      const std::function<void(const std::string&)>& log) {
  if (dataFolder.empty()) return {};
  const std::string path = dataFolder + kFileName;
  if (EntryKindOf(path) == EntryKind::Missing) return {};
  auto text = ReadTextFile(path, kSettingsFile);
  if (!text) {
    if (log) log(text.error() + ": the services keep their defaults");
    return {};
  }
  return Parse(*text, log);
}

}  // namespace platform
