#include "core/modules/debug_page_view.h"

#include "core/modules/module_debugger.h"

namespace tessarel {
namespace {

/// An editor for the value's kind; true with the edited value when the user changed it.
bool Edit(DebugPanel& panel, const std::string& label, DebugValue& value) {
  return std::visit(
      [&](auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) {
          return panel.Toggle(label, v);
        } else if constexpr (std::is_same_v<V, std::int32_t>) {
          int edited = v;
          const bool changed = panel.EditInt(label, edited);
          v = edited;
          return changed;
        } else if constexpr (std::is_same_v<V, float>) {
          return panel.EditFloat(label, v);
        } else if constexpr (std::is_same_v<V, double>) {
          return panel.EditDouble(label, v);
        } else {
          return panel.EditText(label, v);
        }
      },
      value);
}

void ShowRow(DebugPanel& panel, const DebugRow& row) {
  if (row.IsButton()) {
    if (panel.Button(row.label)) row.press();
    return;
  }
  DebugValue value = row.get();
  if (row.IsReadOnly()) {
    panel.Text(row.label, DebugValueText(value));
  } else if (Edit(panel, row.label, value)) {
    row.set(value);
  }
}

}  // namespace

void ShowDebugPage(DebugPanel& panel, const DebugPage& page) {
  // A press may describe the page afresh (a fold, a module that refreshes its rows when it starts): show a copy.
  const std::vector<DebugRow> rows(page.rows().begin(), page.rows().end());
  const bool collapsed = page.optionsCollapsed();
  for (const DebugRow& row : rows) {
    if (row.group == DebugRow::Group::Optional && collapsed) break;  // the optional rows come last
    ShowRow(panel, row);
  }
}

void ShowModuleDebugPages(DebugPanel& panel) {
  for (ModuleDebuggerBase* builder : ModuleDebuggerBase::Started()) {
    if (builder->page().rows().empty()) builder->BuildPage();
    if (panel.BeginWindow(builder->ModuleName())) ShowDebugPage(panel, builder->page());
    panel.EndWindow();
  }
}

}  // namespace tessarel
