// The failure every cipher-layer operation reports.
#pragma once

#include <stdexcept>

namespace tessarel {

/// Thrown when a primitive refuses its input (bad padding, a wrong length, text that is not Base64) or the library
/// fails.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tessarel
