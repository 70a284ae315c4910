#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::ui {

// Decodes UTF-8 into codepoints (reusing `out`'s storage). Malformed bytes become U+FFFD, one per
// bad byte, so broken text still shows where it broke instead of vanishing.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

}  // namespace platform::ui
