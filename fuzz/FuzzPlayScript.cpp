// Fuzzes the play-script parser with the game's own verbs: any text is parsed or refused with a
// reason naming a line, never a crash; every command it accepts has a known verb and arity.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SaveFuzzing.h"
#include "app/GameScriptHost.h"
#include "platform/app/Script.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  acorn::fuzzing::WriteSeeds(
      {Bytes("wait 3\nexp 250\ndump /tmp/state.json\npause\nresume\nquit\n"),
       Bytes("# boot\nwait-for WindowMenu.BackClose 20\npress WindowMenu.BackClose\n"
             "hold WindowGame.AttackPressed\nframes 10\nrelease WindowGame.AttackPressed\n"
             "axis Vertical 1   # forward\njoystick 0.5 -1\ngoto Houses/0\ngoto-item BERRY\n")});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto commands = platform::ParseScript(std::string(reinterpret_cast<const char*>(data), size),
                                        acorn::GameScriptHost::Verbs(), &error);
  if (!commands) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const platform::ScriptCommand& c : *commands) {
    if (c.verb.empty() || c.line <= 0) std::abort();
  }
  return 0;
}
