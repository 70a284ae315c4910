#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform {

using Sha1Digest = std::array<uint8_t, 20>;

// The SHA-1 digest of `bytes`, computed by OpenSSL.
Sha1Digest Sha1(std::span<const uint8_t> bytes);

}  // namespace platform
