// Message digests.
#pragma once

#include <array>
#include <cstdint>

#include "engine/crypto/bytes.h"

namespace tessarel {

using Md5Digest = std::array<std::uint8_t, 16>;

/// MD5 of `data`. Only for fingerprints, never for secrets.
Md5Digest Md5(ByteView data);

}  // namespace tessarel
