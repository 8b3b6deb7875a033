// Liveness tokens: how motions learn that the object they serve or animate is gone.
#pragma once

#include <memory>

namespace tessarel::motion {

/// Either untied (always alive) or tied to an object's token, alive exactly as long as that object. An empty token
/// (one that never watched anything) leaves it untied; a token that has already expired reads as dead at once.
class Liveness {
 public:
  Liveness() = default;
  explicit Liveness(std::weak_ptr<const void> token) : token_(std::move(token)), tied_(!IsEmpty(token_)) {}

  bool Alive() const { return !tied_ || !token_.expired(); }
  bool Tied() const { return tied_; }

 private:
  // An expired token still shares its object's ownership record; an empty one orders equal to a fresh empty token.
  static bool IsEmpty(const std::weak_ptr<const void>& token) {
    const std::weak_ptr<const void> empty;
    return !token.owner_before(empty) && !empty.owner_before(token);
  }

  std::weak_ptr<const void> token_;
  bool tied_ = false;
};

}  // namespace tessarel::motion
