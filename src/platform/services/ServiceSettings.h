#pragma once

#include <functional>
#include <string>

namespace platform {

// How the local stand-ins of the outside services behave, read from "services.conf" in the
// data folder: one "key = value" a line, '#' starts a comment. Unknown keys and bad values are
// logged and the default is kept.
struct ServiceSettings {
  std::string storePlatform = "Oppo";  // the store the build is made for
  bool isRongYao = false;              // a Huawei build for Honor devices
  double rewardedSeconds = 5.0;        // the sponsor screen's countdown
  bool signInFails = false;            // the achievements sign-in is refused (tests)
  bool showFps = true;                 // the frame-rate label at the first start
  bool askConsent = false;             // the privacy consent panel comes up before play
  std::string privacyUrl = "https://acorn-hollow.example/privacy";
  std::string serviceUrl = "https://acorn-hollow.example/support";
  std::string moreGamesUrl = "https://acorn-hollow.example/games";

  static constexpr const char* kFileName = "services.conf";

  // A missing file keeps every default, silently.
  static ServiceSettings Load(const std::string& dataFolder,
                              const std::function<void(const std::string&)>& log);
  static ServiceSettings Parse(const std::string& text,
                               const std::function<void(const std::string&)>& log);
};

}  // namespace platform
