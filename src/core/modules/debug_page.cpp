/*
 * Sorts a page's rows as they are inserted, so a reader can walk them once and stop at the first
 * optional row, and turns a row's value into text.
 */
#include "core/modules/debug_page.h"

#include <algorithm>

#include <fmt/format.h>

namespace tessarel {

// The pointers lead into rows_ itself, so they hold only until the next Add or Clear.
std::vector<const DebugRow*> DebugPage::Group(DebugRow::Group group) const {
  std::vector<const DebugRow*> found;
  for (const DebugRow& row : rows_)
    if (row.group == group) found.push_back(&row);
  return found;
}

void DebugPage::Add(DebugRow row) {
  // Kept in order as rows arrive: after every row of an earlier group or a lower or equal priority.
  const auto place = std::upper_bound(rows_.begin(), rows_.end(), row, [](const DebugRow& a, const DebugRow& b) {
    // Required is declared first and compares lower: a required row of priority 7 goes before an
    // optional one of priority 0.
    if (a.group != b.group) return a.group < b.group;
    return a.sortPriority < b.sortPriority;
  });
  rows_.insert(place, std::move(row));
}

void DebugPage::Clear(DebugRow::Group group) {
  std::erase_if(rows_, [group](const DebugRow& row) { return row.group == group; });
}

std::string DebugValueText(const DebugValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else {
          return fmt::format("{}", v);
        }
      },
      value);
}

}  // namespace tessarel
