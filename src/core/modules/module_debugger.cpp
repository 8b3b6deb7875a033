/*
 * Lists the started debug-page builders and describes their pages on demand. Initialize() lists a
 * builder and queues the routine that later marks it initialised; BuildPage() does not wait for
 * that mark. It replaces the page and raises describing_ around the two virtual description steps,
 * and outside them the adders drop what they are given.
 */
#include "core/modules/module_debugger.h"

#include <algorithm>
#include <vector>

#include "core/services/main_thread_dispatcher.h"

namespace tessarel {
namespace {

std::vector<ModuleDebuggerBase*>& Builders() {
  // Never destroyed, like the builders themselves.
  static auto* builders = new std::vector<ModuleDebuggerBase*>();  // NOLINT(cppcoreguidelines-owning-memory)
  return *builders;
}

}  // namespace

std::string LogFlagsText(LogFlags flags) {
  std::string text;
  // Names come out in this list's order, however the flags were combined: Error with Debug gives
  // "Debug | Error".
  for (const auto& [flag, name] : {std::pair{LogFlags::Debug, "Debug"}, std::pair{LogFlags::Info, "Info"},
                                   std::pair{LogFlags::Warning, "Warning"}, std::pair{LogFlags::Error, "Error"}}) {
    if ((flags & flag) == LogFlags::None) continue;
    if (!text.empty()) text += " | ";
    text += name;
  }
  return text.empty() ? "None" : text;
}

std::span<ModuleDebuggerBase* const> ModuleDebuggerBase::Started() { return Builders(); }

void ModuleDebuggerBase::Initialize() {
  if (initialized_) return;
  auto& builders = Builders();
  // Further calls before the flag is set get past the check above; the search keeps the builder
  // listed once, and the extra routine only sets the flag again.
  if (std::find(builders.begin(), builders.end(), this) == builders.end()) builders.push_back(this);
  MainThreadDispatcher::EnqueueRoutine([this] { return InitializeInternal(); });
}

Routine ModuleDebuggerBase::InitializeInternal() {
  co_await RealSeconds(5);
  initialized_ = true;
}

const DebugPage& ModuleDebuggerBase::BuildPage() {
  const bool collapsed = page_.optionsCollapsed();
  // A new page starts unfolded, hence the fold carried over. The old rows are destroyed here, so
  // pointers to them must not be kept.
  page_ = DebugPage(ModuleName());
  page_.SetOptionsCollapsed(collapsed);
  describing_ = true;
  InitializeRequiredParameters();
  InitializeOptionalParameters();
  describing_ = false;
  return page_;
}

void ModuleDebuggerBase::RefreshOptionalContainer() {
  // Asked while the page is being described, the description under way already has the fresh rows.
  if (!describing_ && !page_.rows().empty()) BuildPage();
}

void ModuleDebuggerBase::CollapseOptions() { page_.SetOptionsCollapsed(!page_.optionsCollapsed()); }

void ModuleDebuggerBase::AddRequiredButton(std::string name, std::function<void()> callback,
                                           std::int32_t sortPriority) {
  AddButton(DebugRow::Group::Required, std::move(name), std::move(callback), sortPriority);
}

void ModuleDebuggerBase::AddOptionalButton(std::string name, std::function<void()> callback,
                                           std::int32_t sortPriority) {
  AddButton(DebugRow::Group::Optional, std::move(name), std::move(callback), sortPriority);
}

void ModuleDebuggerBase::AddButton(DebugRow::Group group, std::string name, std::function<void()> callback,
                                   std::int32_t sortPriority) {
  // A row with an empty press would not count as a button, and showing it would call its empty
  // getter.
  if (!describing_ || !callback) return;
  page_.Add(DebugRow{std::move(name), group, {}, {}, std::move(callback), sortPriority});
}

}  // namespace tessarel
