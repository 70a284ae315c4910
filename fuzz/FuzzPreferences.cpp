// Fuzzes the reader of "preferences": bad bytes are refused, never a crash; what it accepts
// writes out and reads back to the same values and the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SaveFuzzing.h"
#include "platform/services/Prefs.h"

using platform::Prefs;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::map<std::string, int, std::less<>> played{
      {"curLanguage", 1}, {"StartMoney", 1000}, {"Sound", 1}, {"quality", -3}};
  auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  acorn::fuzzing::WriteSeeds({bytes(Prefs::Serialize({})), bytes(Prefs::Serialize(played))});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto values = Prefs::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!values) return 0;
  const std::string text = Prefs::Serialize(*values);
  auto again = Prefs::Parse(text);
  if (!again || *again != *values || Prefs::Serialize(*again) != text) std::abort();
  return 0;
}
