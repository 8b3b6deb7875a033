/*
 * Keeps one hook list and one ran flag per moment for the whole process.
 */
#include "core/runtime/load_hooks.h"

#include <array>
#include <string>
#include <vector>

#include "engine/scene/call.h"

namespace tessarel {

namespace {

struct Registered {
  std::string name;
  LoadHooks::Hook hook;
};

struct Moment {
  std::vector<Registered> hooks;
  bool ran = false;
};

Moment& Of(LoadMoment moment) {
  // Being local to the function, the table exists even when a hook registers during static
  // initialization.
  static std::array<Moment, 2> moments;
  return moments[moment == LoadMoment::BeforeFirstScene ? 0 : 1];
}

}  // namespace

void LoadHooks::Add(LoadMoment moment, std::string_view name, Hook hook) {
  Of(moment).hooks.push_back({std::string(name), hook});
}

void LoadHooks::Run(LoadMoment moment) {
  auto& at = Of(moment);
  if (at.ran) return;
  at.ran = true;
  for (std::size_t i = 0; i < at.hooks.size(); ++i) {
    // Copied and indexed because a running hook may add another, reallocating the list; the new
    // one still runs.
    const auto hook = at.hooks[i];
    SafeCall(hook.name, hook.hook);
  }
}

bool LoadHooks::HasRun(LoadMoment moment) { return Of(moment).ran; }

}  // namespace tessarel
