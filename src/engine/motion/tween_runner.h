// The runner that moves every playing tween and delayed call once a frame.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/motion/tween.h"

namespace tessarel::motion {

/// Plays tweens and delayed calls. One runner belongs to the scene; others can serve tests and tools.
///
/// A tween played during Update begins moving in the next Update. Ended tweens are let go after each Update; a steady
/// set of running tweens is moved without allocating.
class TweenRunner {
 public:
  TweenRunner() = default;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;
  ~TweenRunner();

  /// Plays `tween` and hands it back. A keyed tween first kills the running tween with the same key. A tween that is
  /// already playing, has ended or belongs to a sequence is refused (reported, not played).
  template <class T>
  requires std::derived_from<T, Tween> std::shared_ptr<T> Play(std::shared_ptr<T> tween) {
    Schedule(tween);
    return tween;
  }

  /// Calls `call` once, `seconds` from now, unless `owner` is gone by then. Kill the handle to cancel it.
  std::shared_ptr<Tween> DelayedCall(float seconds, std::function<void()> call, std::weak_ptr<const void> owner,
                                     TimeMode mode);
  /// Calls `call` `first` seconds from now and then every `every` seconds, until `owner` is gone or the handle is
  /// killed. A period that is not positive is refused (reported, nothing scheduled).
  std::shared_ptr<Tween> RepeatingCall(float first, float every, std::function<void()> call,
                                       std::weak_ptr<const void> owner, TimeMode mode);

  /// Moves every playing tween by the frame's game time or real time, as each asks.
  void Update(float scaledDelta, float unscaledDelta);

  /// Kills every tween keyed on `target`; returns how many.
  std::size_t Kill(const void* target);
  /// Kills the tween with this key, if one plays.
  bool Kill(const TweenKey& key);
  void KillAll();

  /// Tweens still playing, those played during the current Update included.
  std::size_t Count() const;
  /// Room for this many playing tweens without growing.
  void Reserve(std::size_t count);

 private:
  friend class Tween;
  /// Kills every other playing tween with the claimer's key.
  void ClaimKey(const Tween& claimer);
  void Schedule(const std::shared_ptr<Tween>& tween);
  void Prune();

  std::vector<std::shared_ptr<Tween>> playing_;
  std::vector<std::shared_ptr<Tween>> arriving_;
  bool updating_ = false;
};

}  // namespace tessarel::motion
