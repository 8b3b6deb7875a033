// Sorvane: the remote-configuration module. It fills the marked fields (RemoteField) of registered configuration
// assets from a value cache, asks the remote-value providers for each key once they have started, and writes the
// answers into the cache and the fields, overwriting the shared asset objects in place.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/config/remote_setting.h"
#include "core/modules/module.h"
#include "core/modules/module_debugger.h"
#include "core/store/cofferly.h"
#include "core/store/store_value.h"

namespace tessarel {

/// A remote-value provider, as the module starts and asks it.
class IRemoteSettingsService {
 public:
  virtual void Initialize() = 0;
  virtual bool Ready() const = 0;
  virtual void WhenReady(std::function<void(InitializationResult)> callback) = 0;
  /// The remote value of `key` for a field of `kind`, in cache form; null when there is none. Throws when the remote
  /// value does not fit the kind (the module then keeps the cached value).
  virtual StoreValue GetValue(RemoteKind kind, const std::string& key) = 0;

 protected:
  ~IRemoteSettingsService() = default;
};

/// Which provider answers a remote key, in authored order.
struct ProviderMap {
  std::vector<std::pair<std::string, std::string>> entries;
  /// The provider name of `key`, or nullptr.
  const std::string* Find(std::string_view key) const;
};

template <>
struct FieldReader<ProviderMap> {
  static void Read(const Data& data, ProviderMap& out, BuildContext*);
};

/// The module's configuration "config/SorvaneConfig.yaml". `ConfigLists` names the configuration types whose remote
/// fields are handled from the start (types made listable with Sorvane::Listable<T>()).
class SorvaneConfig final : public ModuleConfig {
 public:
  bool enabled = true;
  tessarel::LogFlags logFlags = tessarel::LogFlags::Error;
  /// Carried for authoring the provider map; not read during play.
  std::string defaultProvider = "FirebaseRemoteConfigService";
  ProviderMap settingProviderMap;
  std::vector<std::string> ConfigLists;

  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  tessarel::LogFlags LogFlags() const override { return logFlags; }
  void SetLogFlags(tessarel::LogFlags flags) override { logFlags = flags; }
  bool InternetRequired() const override { return true; }

  static void Describe(Type<SorvaneConfig>& type);
};

class Sorvane;

/// The debug page: one read-only row per provider with its readiness, and the buttons "Log Default Variables" and
/// "Log Cached Variables".
class SorvaneDebugger final : public ModuleDebugger<SorvaneDebugger, Sorvane, SorvaneConfig> {
 public:
  /// "{0} = {1}" per entry at Debug level; secret keys show "***".
  void LogDefaultVariables();
  void LogCachedVariables();

 protected:
  void InitializeRequiredParameters() override;
  void InitializeOptionalParameters() override {}
};

class Sorvane final : public Module<Sorvane, SorvaneConfig, SorvaneDebugger> {
 public:
  /// A registered asset and its type.
  struct ConfigEntry {
    Object* asset = nullptr;
    const TypeInfo* type = nullptr;
  };

  /// Adds an asset to the configuration list: "You can't register a null object!" for none, "<Type> is already
  /// registered." for one already listed. An asset added once the module has begun configuring is not handled in that
  /// run.
  template <class T>
  static void RegisterConfig(T* asset) {
    RegisterConfig(asset, &TypeOf<T>());
  }
  static void RegisterConfig(Object* asset, const TypeInfo* type);

  /// Lets SorvaneConfig.ConfigLists name `T`: the asset is loaded (ConfigAssets) when the list is first read.
  template <class T>
  static void Listable() {
    AddListable(std::string(detail::SimpleTypeName<T>()), [] {
      return ConfigEntry{ConfigAssets::Load<T>(), &TypeOf<T>()};
    });
  }

  /// Adds a provider under `name`; the first one of a name stays ("<name> is already added to Sorvane").
  static void RegisterService(const std::string& name, IRemoteSettingsService& service);
  static const std::vector<std::pair<std::string, IRemoteSettingsService*>>& Services();

  static const std::vector<ConfigEntry>& ConfigList();
  /// The default of every remote setting by cache id, handed to the providers.
  static const StoreMap& DefaultRemoteVariables();
  /// The value cache: the store "Sorvane" in the preferences, opened on first use.
  static Cofferly& Cache();

  /// Remote keys whose values are secrets: log lines show "***" for them.
  static bool IsSecretKey(std::string_view key);

 protected:
  void OnInitialize(SetResult setResult) override;

 private:
  friend class SorvaneDebugger;

  static void AddListable(std::string name, std::function<ConfigEntry()> load);
  void Configure(const ConfigEntry& entry);
  void StartProviders();
  void Finish();

  SetResult initEvent_;
  std::vector<std::function<void()>> lateSyncEvent_;
  std::vector<std::function<void()>> syncEvent_;
  StoreMap defaults_;
  int reports_ = 0;
};

}  // namespace tessarel
