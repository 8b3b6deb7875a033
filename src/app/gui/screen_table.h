// The table of screens that the GUI state machine opens: every screen enters its own row from its own source file, so
// the state machine knows none of them.
#pragma once

#include <functional>
#include <optional>

#include "app/gui/gui_state.h"
#include "core/screens/brenholt.h"

namespace tessarel {

/// How a state's screen is opened.
enum class GuiOpening {
  Push,          ///< pushed on the active stack
  CloseTopPush,  ///< the current top is closed (it stays mounted and stacked), then pushed
  PushUnmount,   ///< pushed, and unmounted when it closes
  Popup,         ///< shown outside the stacks; the current state is left alone
  PopupUnmount,  ///< shown outside the stacks, and unmounted when it closes
};

/// One row: how to open a state's screen and how to mount its one controller.
struct ScreenRow {
  GuiOpening opening = GuiOpening::Push;
  /// Mounts (or finds) the single controller of the screen, inactive; null when its template cannot be mounted.
  std::function<Controller<>*(Brenholt&)> mount;
  /// Pushed entries that close when a newer screen is pushed over them.
  bool closeWhenNew = false;
};

/// The rows, keyed by state. A state with no row opens the placeholder (the row of `GuiState::Missing`).
class ScreenTable {
 public:
  /// Enters a row; the first row entered for a state wins, and a later one is logged and ignored.
  static void Enter(GuiState state, ScreenRow row);
  /// Puts a row in place of the one entered for a state, or removes it when `row` is empty (tests and tools).
  static void Replace(GuiState state, std::optional<ScreenRow> row);
  /// The row of a state; nothing when no screen entered one.
  static const ScreenRow* Find(GuiState state);
};

/// The mount function of a controller type: the single live copy, or a new one.
template <class T>
Controller<>* MountScreen(Brenholt& manager) {
  return manager.MountSingle<T>();
}

namespace detail {
struct ScreenRowEntry {
  ScreenRowEntry(GuiState state, ScreenRow row) { ScreenTable::Enter(state, std::move(row)); }
};
}  // namespace detail

}  // namespace tessarel

#define TESSAREL_SCREEN_JOIN2(a, b) a##b
#define TESSAREL_SCREEN_JOIN(a, b) TESSAREL_SCREEN_JOIN2(a, b)

/// Enters the screen of controller type T for a state, in T's own source file:
///   TESSAREL_SCREEN(GuiState::Settings, SettingsController, GuiOpening::CloseTopPush);
#define TESSAREL_SCREEN(state, T, opening, ...)                                                    \
  static const ::tessarel::detail::ScreenRowEntry TESSAREL_SCREEN_JOIN(tessarelScreen, __LINE__) { \
    state, ::tessarel::ScreenRow { opening, &::tessarel::MountScreen<T>, ##__VA_ARGS__ }           \
  }
