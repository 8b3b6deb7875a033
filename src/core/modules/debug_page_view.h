// Showing module debug pages on the developer panel.
#pragma once

#include "core/modules/debug_page.h"
#include "engine/debug/debug_panel.h"

namespace tessarel {

/// Shows the rows of `page` in the current window of `panel`: the required group, then the optional group unless it
/// is folded. Read-only rows show their value as text; editable ones a toggle or a number or text field whose edits
/// go to the row's setter; buttons press.
void ShowDebugPage(DebugPanel& panel, const DebugPage& page);

/// A window per started module debug-page builder, each page described the first time it is shown.
void ShowModuleDebugPages(DebugPanel& panel);

}  // namespace tessarel
