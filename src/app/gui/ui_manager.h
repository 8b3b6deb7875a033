// The GUI state machine: the only way the game's screens open and close.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/gui/gui_state.h"
#include "app/gui/screen_table.h"
#include "core/screens/brenholt.h"
#include "engine/scene/event.h"

namespace tessarel {

class MainScreenController;
class GameScreenController;

/// One entry of a head state's stack: the state a screen was opened for and its controller.
struct GuiContainer {
  GuiState State = GuiState::None;
  Ref<Controller<>> Instance;
  bool IsClosedWithNew = false;
  bool IsAlive = true;

  /// Closes the screen when the entry is alive and the controller still exists.
  void Close();
  /// Close, after marking the controller to be unmounted when it closes.
  void CloseAndUnmount();
  /// True when the entry is alive and holds this very controller.
  bool Contains(const Controller<>* other) const;
};

/// The stack of one head state, bottom first. The bottom entry holds the root screen under `None` and is never popped.
class StackController {
 public:
  StackController(HeadGuiState headGuiState, Controller<>* root);

  std::size_t Count() const { return stack_.size(); }
  /// The top entry; the stack always holds its root.
  GuiContainer& Peek() { return stack_.back(); }
  /// Moves the entry that holds `controller` (or else the first one under `state`) to the top and refreshes it, or
  /// appends a new entry. An entry swapped down from the top that closes with a newer screen is closed and removed.
  void Push(GuiState state, Controller<>* controller, bool isClosedWithNew);
  /// Removes and returns the top; the root is never popped (an error is logged and nothing returned).
  std::optional<GuiContainer> Pop();
  std::optional<std::size_t> Contains(const Controller<>* controller) const;
  std::optional<std::size_t> Contains(GuiState state) const;
  /// Drops entries whose controller is gone, except the root.
  void DropDead();

  HeadGuiState headGuiState;

 private:
  std::vector<GuiContainer> stack_;
};

/// Opens the screen of a `GuiState` by its row in the ScreenTable and keeps a stack of screens for each head state
/// (the map and level play), over that head's root screen. Screens close themselves with `Finish`, which pops the stack
/// down to them and re-opens the screen below. A screen's controller exists at most once (mounted by type); a
/// head-state switch closes and unmounts every screen but the two roots. Main thread only; the events are raised
/// inside the state setters.
class UIManager final : public Brenholt {
 public:
  static void Describe(Type<UIManager>& type);

  /// The single instance in the main scene; null before it is created.
  static UIManager* Instance() { return instance_.Get(); }

  static inline Event<HeadGuiState> OnHeadGuiStateChange;
  static inline Event<HeadGuiState, GuiState> OnGuiStateChange;
  static inline Event<> OnReturnToMap;

  static HeadGuiState CurrentHeadState() { return currentHeadGuiState_; }
  static GuiState CurrentState() { return currentState_; }

  MainScreenController* MainScreen() const;
  GameScreenController* GameScreen() const;
  /// The stack of the current head state; null under `None` and `Loading`.
  StackController* ActiveStack();

  /// Switches head state (or, with `forceSet`, enters the same one again): empties both stacks and every popup, opens
  /// the new head's root over the other one. Returns the new head's root.
  Controller<>* SetHeadGuiState(HeadGuiState newState, bool forceSet);
  /// Opens the screen of `newState`, first switching head state when `headState` is not `None`; the opened controller,
  /// or null after the placeholder was shown in its place.
  Controller<>* SetGuiState(GuiState newState, HeadGuiState headState = HeadGuiState::None);
  /// As SetGuiState, with the controller cast to the type its caller expects (null when it is not one).
  template <class T>
  T* SetGuiStateAs(GuiState newState, HeadGuiState headState = HeadGuiState::None) {
    return dynamic_cast<T*>(SetGuiState(newState, headState));
  }
  void ReturnToMap() { SetGuiState(GuiState::None, HeadGuiState::Main); }

  /// Opens the single copy of screen T (mounting one when none is) as an idle popup: over everything, outside the
  /// stacks, with the current state unchanged. Finish closes it and keeps it mounted; a head-state change unmounts it.
  template <class T>
  T* Open() {
    T* controller = MountSingle<T>();
    if (controller) OpenIdle(*controller);
    return controller;
  }

  /// Closes a screen: pops the active stack down to it and re-enters the state of the new top, or closes a popup.
  static void Finish(Controller<>& controller);

  void ShowError(const std::string& message);
  void ShowMessageBox(const std::string& message);

  /// Finds the two root screens in the scene (inactive ones too), shows the map's and hides the game screen.
  void Refresh();

  /// How many times each head state has been entered in this run.
  std::map<HeadGuiState, int> HeadGuiSessionIndex;

  Ref<MainScreenController> mainScreenController;
  Ref<GameScreenController> gamePlayScreenController;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static void SetCurrentHeadState(HeadGuiState value);
  static void SetCurrentState(GuiState value);

  /// Mounts, activates and opens a row's controller outside the stacks.
  Controller<>* OpenPopup(const ScreenRow& row);
  void OpenIdle(Controller<>& controller);
  Controller<>* OpenStacked(const ScreenRow& row, GuiState state, bool closeWhenNew);
  Controller<>* OpenByRow(GuiState state, const ScreenRow& row);
  Controller<>* OpenRoot();
  Controller<>* ShowPlaceholder();
  void FinishOnInstance(Controller<>& controller);
  void CloseIdlePopups();
  Controller<>* RootOf(HeadGuiState state) const;

  std::optional<StackController> mainStack_;
  std::optional<StackController> gamePlayStack_;
  std::vector<Ref<Controller<>>> idlePopups_;
  bool showingPlaceholder_ = false;

  static inline Ref<UIManager> instance_;
  static inline GuiState currentState_ = GuiState::None;
  static inline HeadGuiState currentHeadGuiState_ = HeadGuiState::Loading;
};

}  // namespace tessarel
