// The success, fail and skip overlay: the short overlay that ends a level, a success panel, a fail panel, or for a
// skip only a background lock.
#pragma once

#include <functional>

#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "engine/scene/routine.h"

namespace tessarel {

/// The overlay's look: the two panels over a background blocker.
class WinFailView final : public EmptyView<> {
 public:
  static void Describe(Type<WinFailView>& type);

  Ref<Node> winPanel;
  Ref<Node> failPanel;

 protected:
  void AddHandlers() override {}
  void RemoveHandlers() override {}
};

/// The popup of the states Success, Fail and Skip. Each set-up shows its panel, plays its sound and haptic, and after
/// a fixed time runs the caller's continuation, lifts the lock and closes. A new set-up replaces a pending one and its
/// continuation, except that a failure reported while a win or a skip is still on its way is ignored: the level has
/// already ended, and dropping that continuation would leave the player on a locked screen.
class SuccessFailController final : public Controller<WinFailView> {
 public:
  static void Describe(Type<SuccessFailController>& type);
  static constexpr float minimumSuccessTimeInSec = 0.5f;
  static constexpr float failTimeInSec = 0.75f;
  static constexpr float skipTimeInSec = 0.2f;

  /// How long the success panel stays for a remote value in milliseconds.
  static float SuccessTime(int successStaysForMs);

  using Action = std::function<void()>;

  void SetWin(std::function<void()> callback);
  void SetSkip(std::function<void()> callback);
  void SetFail(std::function<void()> callback, bool blockInput);
  /// Finishes the overlay through the state machine.
  void CloseInManager();

  void Initialize() override { Controller::Initialize(); }
  void AddHandlers() override {}

  /// A continuation is waiting to run.
  bool IsPending() const { return handle.IsRunning(); }

 private:
  enum class Ending { None, Win, Skip, Fail };
  void Show(Ending ending, std::function<void()> callback, bool lock, float seconds);
  Routine Continue(std::function<void()> callback, float seconds);

  RoutineHandle handle;
  Ending pending_ = Ending::None;
};

}  // namespace tessarel
