// Debug pages: the rows a developer panel shows for one module, as plain values.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tessarel {

/// What a row shows or edits. Enumerations travel as their member names.
using DebugValue = std::variant<bool, std::int32_t, float, double, std::string>;

/// One row: a value (read-only without a setter) or a button. Rows of the required group are the same on every page;
/// the optional group is the module's own.
struct DebugRow {
  enum class Group { Required, Optional };

  std::string label;
  Group group = Group::Optional;
  /// Reads the value now; empty for a button.
  std::function<DebugValue()> get;
  /// Takes an edited value of the same kind; empty for read-only rows and buttons.
  std::function<void(const DebugValue&)> set;
  /// Runs when the button is pressed; empty for values.
  std::function<void()> press;
  /// Lower sorts first.
  std::int32_t sortPriority = 0;

  bool IsButton() const { return static_cast<bool>(press); }
  bool IsReadOnly() const { return !set; }
};

/// A module's page: its rows, the required group first, each group by ascending priority (rows of equal priority in
/// the order added), and whether the optional group is folded away.
class DebugPage {
 public:
  explicit DebugPage(std::string title = {}) : title_(std::move(title)) {}

  const std::string& title() const { return title_; }
  std::span<const DebugRow> rows() const { return rows_; }
  /// The rows of one group, in order.
  std::vector<const DebugRow*> Group(DebugRow::Group group) const;

  void Add(DebugRow row);
  void Clear(DebugRow::Group group);
  void Clear() { rows_.clear(); }

  bool optionsCollapsed() const { return optionsCollapsed_; }
  void SetOptionsCollapsed(bool collapsed) { optionsCollapsed_ = collapsed; }

 private:
  std::string title_;
  std::vector<DebugRow> rows_;
  bool optionsCollapsed_ = false;
};

/// The value as text, as a read-only row shows it: "true"/"false", numbers in their shortest exact form.
std::string DebugValueText(const DebugValue& value);

}  // namespace tessarel
