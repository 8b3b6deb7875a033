// Byte buffers as the cipher layer passes them around.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tessarel {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

}  // namespace tessarel
