// What every fuzz target shares: a quiet log, and a way to stop on a broken promise so that the fuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/platform/log.h"

namespace tessarel::fuzz {

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Stops the run when a reader broke a promise that no exception reports.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

}  // namespace tessarel::fuzz

// Readers log what they refuse; at thousands of inputs a second that is only noise.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tessarel::SetLogToStandardError(false);
  return 0;
}
