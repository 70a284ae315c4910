/*
 * Supplies the game's display name as a string literal, valid for the program's lifetime.
 */
#include "platform/core/Version.h"

namespace platform {

const char* GameName() { return "Acorn Hollow"; }

}  // namespace platform
