#pragma once

#include "core/GameTypes.h"

namespace platform {
class JsonWriter;
}

namespace acorn {

const char* ChildStateName(ChildState state);
const char* ChildNeedName(ChildNeed need);

// The child for the state dump: null without a child, else its stage, state, progress, size,
// wish and thirst (and where the figure stands, when there is one).
void WriteChildState(platform::JsonWriter& j);

}  // namespace acorn
