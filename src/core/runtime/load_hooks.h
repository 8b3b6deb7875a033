// Functions the game runs once when it loads, registered from the file of the type they belong to.
#pragma once

#include <string_view>

namespace tessarel {

/// When a load-time hook runs: before the first scene exists, or right after it has loaded.
enum class LoadMoment { BeforeFirstScene, AfterFirstScene };

/// The load-time hooks of modules, services, SDK bridges and the always-present managers. Each moment runs once per
/// process, in the order the hooks were registered; a hook that throws is logged and the others still run.
class LoadHooks {
 public:
  using Hook = void (*)();
  static void Add(LoadMoment moment, std::string_view name, Hook hook);
  /// Runs the hooks of `moment`; a second call for the same moment does nothing.
  static void Run(LoadMoment moment);
  static bool HasRun(LoadMoment moment);
};

}  // namespace tessarel

#define TESSAREL_LOAD_HOOK_JOIN2(a, b) a##b
#define TESSAREL_LOAD_HOOK_JOIN(a, b) TESSAREL_LOAD_HOOK_JOIN2(a, b)
/// Registers `hook` (a function taking nothing) to run at `moment`. Place once, in the owning type's source file.
#define TESSAREL_LOAD_HOOK(moment, hook)                                  \
  static const bool TESSAREL_LOAD_HOOK_JOIN(tessarelLoadHook, __LINE__) = \
      (::tessarel::LoadHooks::Add(::tessarel::LoadMoment::moment, #hook, &(hook)), true)
