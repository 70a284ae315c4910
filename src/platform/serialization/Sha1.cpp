/*
 * Computes a SHA-1 digest through OpenSSL's EVP interface and throws if any step fails.
 */
#include "platform/serialization/Sha1.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace platform {

Sha1Digest Sha1(std::span<const uint8_t> bytes) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  Sha1Digest digest{};
  unsigned int length = 0;
  // Each step returns 1 on success and needs the one before it, so the chain stops at the first
  // failure, a null context included.
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1 || length != digest.size()) {
    throw std::runtime_error("SHA-1 digest failed in libcrypto");
  }
  return digest;
}

}  // namespace platform
