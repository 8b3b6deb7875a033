// The held loading of the mediation adapter's ads (IApplovinAd): while blocked, a load is remembered instead of
// started, and any number of loads remembered meanwhile become one when the block is lifted.
#pragma once

#include <utility>

namespace tessarel::applovin {

class LoadGate {
 public:
  void Block() { blocked_ = true; }

  /// True while blocked: the load asked for is remembered and must not start.
  bool Holds() {
    if (blocked_) requested_ = true;
    return blocked_;
  }

  /// Lifts the block; true when a load was remembered meanwhile, which is forgotten now and is the caller's to run.
  bool Unblock() {
    blocked_ = false;
    return std::exchange(requested_, false);
  }

 private:
  bool blocked_ = false;
  bool requested_ = false;
};

}  // namespace tessarel::applovin
