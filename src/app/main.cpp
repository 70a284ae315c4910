#include <cstdio>

#include "platform/core/Version.h"

int main() {
  std::printf("%s\n", platform::GameName());
  return 0;
}
