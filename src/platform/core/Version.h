#pragma once

namespace platform {

const char* GameName();

}  // namespace platform
