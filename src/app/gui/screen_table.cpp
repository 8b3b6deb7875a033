/*
 * Keeps one map from state to screen row for the whole program; ScreenRowEntry objects fill it
 * during static initialisation, and lookups hand out pointers into it.
 */
#include "app/gui/screen_table.h"

#include <map>

#include <string>

#include "core/logging/logger.h"

namespace tessarel {
namespace {

std::map<GuiState, ScreenRow>& Rows() {
  // Function-local, so rows entered by other files' static initialisers find it made.
  static std::map<GuiState, ScreenRow> rows;
  return rows;
}

}  // namespace

void ScreenTable::Enter(GuiState state, ScreenRow row) {
  auto& rows = Rows();
  if (rows.contains(state)) {
    Logging::GetLogger("ScreenTable")
        .Warning("A second screen for state " + std::to_string(static_cast<int>(state)) + " is ignored");
    return;
  }
  rows[state] = std::move(row);
}

void ScreenTable::Replace(GuiState state, std::optional<ScreenRow> row) {
  if (row) {
    Rows().insert_or_assign(state, std::move(*row));
  } else {
    Rows().erase(state);
  }
}

// The pointer leads straight into the map: entries for other states leave it valid, but removing
// this state's row with Replace ends it.
const ScreenRow* ScreenTable::Find(GuiState state) {
  auto it = Rows().find(state);
  return it == Rows().end() ? nullptr : &it->second;
}

}  // namespace tessarel
