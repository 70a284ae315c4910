/*
 * Drops one hold on a non-null token, deleting it at zero.
 */
#include "platform/core/Object.h"

namespace platform {

void ReleaseLifeToken(LifeToken* token) {
  if (--token->holders == 0) delete token;
}

}  // namespace platform
