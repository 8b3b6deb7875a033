// Modules: the in-house facilities, each with a configuration asset, a logger, a debug page and one start-up.
#pragma once

#include <concepts>
#include <optional>
#include <string_view>
#include <utility>

#include "core/config/config_assets.h"
#include "core/modules/module_config.h"
#include "core/modules/start_up.h"
#include "core/singletons/lazy_instance.h"
#include "engine/scene/type.h"

namespace tessarel {

/// What a module's debug-page builder offers the module.
template <class D>
concept ModuleDebuggerType = requires {
  {D::Instance().Initialize()};
};

/// Base of an in-house module. `TModule` is the concrete module, made with its default constructor on first use of
/// Instance() and kept for the whole process; `TModuleConfig` its configuration asset; `TModuleDebugger` its debug-page
/// builder.
///
/// Initialize() runs the guarded start-up: it fails with "Config is not found!" without a configuration, with
/// "<Type> is not enabled!" when the configuration is off, and, when the configuration needs the network and the device
/// is offline, fails and starts again once the network returns. Otherwise it logs "Initializing..." and calls the
/// concrete OnInitialize(setResult). The result line follows the waiters: "{Late}Initialization complete with result:
/// <result>. It took <seconds> seconds."
template <class TModule, class TModuleConfig, class TModuleDebugger>
class Module : public StartUp {
  static_assert(std::is_base_of_v<ModuleConfig, TModuleConfig>);

 public:
  static TModule& Instance() { return LazyInstance<TModule>::Get(); }

  /// The configuration asset: loaded on first use and kept while the assets' folder stays; a missing one is looked
  /// for again on the next use.
  static TModuleConfig* Config() { return config_.Get(); }

  /// The configuration's log flags (All without one), read as ReadConfig reads a field.
  static LogFlags ConfiguredLogFlags() {
    return ReadConfig("LogFlags", [](const TModuleConfig& config) { return config.LogFlags(); })
        .value_or(LogFlags::All);
  }

  /// The debug-page builder of this module.
  static TModuleDebugger& debugger() { return TModuleDebugger::Instance(); }
  void InitializeDebugger() { debugger().Initialize(); }

  /// The module's load-time hook: starts its debug page and, when the configuration asks for it, the module. A
  /// module without configuration does not start here (its owner's start then fails with "Config is not found!").
  static void LoadHook() {
    TModule& module = Instance();
    module.InitializeDebugger();
    if (ReadConfig("AutoInitialize", [](const TModuleConfig& config) {
          return config.AutoInitialize;
        }).value_or(false)) {
      module.logger().Info("Auto Initializing");
      module.Initialize();
    }
  }

 protected:
  Module() : StartUp(Shape::Module, std::string(detail::SimpleTypeName<TModule>())) {}

  ConfigCheck CheckConfig() override {
    const TModuleConfig* config = Config();
    if (!config) return {false, "Config is not found!", false};
    if (!config->Enabled()) return {false, typeName() + " is not enabled!", false};
    return {true, {}, config->InternetRequired()};
  }

  LogFlags InitialLogFlags() override { return ConfiguredLogFlags(); }

 private:
  /// `read` of the configuration, for a reader of its field `field` alone: the log flags for the first log line, the
  /// start at load, both long before anything wants the rest. A configuration not loaded yet is not loaded whole for it
  /// (ConfigAssets::LoadForField). Nothing without a configuration.
  template <class Read>
  static auto ReadConfig(std::string_view field, Read read)
      -> std::optional<decltype(read(std::declval<const TModuleConfig&>()))> {
    if (const TModuleConfig* loaded = config_.Loaded()) return read(*loaded);
    if (const auto config = ConfigAssets::LoadForField<TModuleConfig>(field)) return read(*config);
    return std::nullopt;
  }

  static inline ConfigHandle<TModuleConfig> config_;
};

}  // namespace tessarel
