/*
 * Fills marked fields of configuration assets from a cache and then from remote providers. Assets,
 * providers and the cache sit in one process-wide registry. OnInitialize needs a registered
 * provider and waits for the consent manager; then Configure matches each field with its cache
 * entry, records a default and queues two sync actions. StartProviders counts the providers'
 * reports, and the last one leads to Finish, which runs one of the two queues, saves the cache and
 * reports success.
 */
#include "services/remote_config/sorvane.h"

#include <fmt/format.h>

#include <array>
#include <map>

#include "core/runtime/app_storage.h"
#include "core/runtime/load_hooks.h"
#include "engine/storage/preferences.h"
#include "services/consent/data_usage_consent_manager.h"
#include "services/remote_config/remote_value.h"

namespace tessarel {

namespace {

struct Registry {
  // Services and assets are held as bare pointers and must outlive their use here; the registry
  // owns only the cache.
  std::vector<std::pair<std::string, IRemoteSettingsService*>> services;
  std::vector<Sorvane::ConfigEntry> configs;
  bool listLoaded = false;
  bool configuring = false;
  std::map<std::string, std::function<Sorvane::ConfigEntry()>, std::less<>> listable;
  std::unique_ptr<Cofferly> cache;
};

// The local static is built on first call, so code that registers during static initialization
// does not depend on the order of source files.
Registry& Registered() {
  static Registry registry;
  return registry;
}

constexpr std::array<std::string_view, 7> kSecretKeys{"adjustAndroidToken", "adjustIosToken", "adjustSecretId",
                                                      "adjustInfo1",        "adjustInfo2",    "adjustInfo3",
                                                      "adjustInfo4"};

std::string Shown(std::string_view key, const StoreValue& value) {
  return Sorvane::IsSecretKey(key) ? "***" : DescribeValue(value);
}

/// Reads the configuration's ConfigLists into the list once; names that are not listable are errors.
void LoadListOnce() {
  Registry& state = Registered();
  if (state.listLoaded) return;
  // Set before anything is read, so a missing configuration or an unknown name is not tried again.
  // Types must therefore be made listable before the first ConfigList call.
  state.listLoaded = true;
  const SorvaneConfig* config = Sorvane::Config();
  if (!config) return;
  for (const auto& name : config->ConfigLists) {
    const auto it = state.listable.find(name);
    if (it == state.listable.end()) {
      Sorvane::Instance().logger().Error("Unknown configuration in ConfigLists: " + name);
      continue;
    }
    const Sorvane::ConfigEntry entry = it->second();
    // An asset that did not load is skipped here and never reaches RegisterConfig's null error.
    if (entry.asset) Sorvane::RegisterConfig(entry.asset, entry.type);
  }
}

/// One marked field of one asset: its cache id and the two sync actions.
struct Setting {
  // Neither pointer is owned. Settings are copied into the queued sync actions, so asset and field
  // must live until those have run.
  Object* asset;
  const RemoteFieldInfo* field;

  // The key is what providers are asked for, the cache id is where the answer is stored. They
  // differ only when the setting has a name of its own.
  const std::string& Key() const { return field->setting.Name.empty() ? field->cacheId : field->setting.Name; }
  const std::string& CacheId() const { return field->cacheId; }
  bool IsJson() const { return field->setting.ParserType == RemoteParser::JSON; }
  bool IsEnum() const { return field->kind == RemoteKind::Enum; }
};

Logger& Log() { return Sorvane::Instance().logger(); }

/// Writes a cached or remote value into the field; failures leave the field as it was. A JSON text that does not
/// parse is logged here; any other failure is handed back for the caller to report.
std::optional<std::string> WriteField(const Setting& s, const StoreValue& value, std::string_view parseLine) {
  // An empty result means success, a skipped value or a JSON failure already logged. Callers
  // therefore act only on failures of fields that are not JSON.
  const auto text = ValueText(value);
  // Empty JSON text counts as no value, so the asset keeps its content and no parse error is
  // logged.
  if (s.IsJson() && (!text || text->empty())) return std::nullopt;
  if (!text) return std::nullopt;
  // Text, flags and fractions are not accepted for an enumeration; the field keeps its member.
  if (s.IsEnum() && !IsIntegerKind(value)) return std::nullopt;
  const auto failure = s.field->apply(*s.asset, *text);
  if (!failure) return std::nullopt;
  if (s.IsJson()) {
    Log().Error(std::string(parseLine), s.field->field, *text);
    return std::nullopt;
  }
  return fmt::format("Remote setting field \"{0}\" could not take {1}: {2}", s.Key(), *text, *failure);
}

// Matches one field with its cache entry. On the first start the asset's value seeds the cache;
// later the cached value is written into the field, so the last saved answer applies before any
// provider has reported.
std::string LoadOrCreateCache(const Setting& s, Cofferly& cache) {
  StoreMap& table = cache.StoredValues();
  const StoreValue* cached = table.Find(s.CacheId());
  if (!cached) {
    table.Set(s.CacheId(), ExtractValue(*s.asset, *s.field));
    return s.CacheId();
  }
  // ExtractValue stores an enumeration as a 32-bit integer, while Firebase answers with a 64-bit
  // one and Admost with a StoreEnum. The type alone thus tells the asset's value from a
  // provider's.
  if (s.IsEnum() && !std::holds_alternative<std::int32_t>(cached->variant())) {
    // A provider's form of an enumeration is not kept across starts: the asset's own value replaces it.
    table.Set(s.CacheId(), ExtractValue(*s.asset, *s.field));
    return s.CacheId();
  }
  if (const auto failure = WriteField(s, *cached, "Couldn't parse {0} : {1}")) {
    // A cached value the field cannot take is rebuilt from the asset, so the same failure is not met at every start.
    Log().Error(*failure);
    Log().Error("Re-adding " + s.Key() + " to cache");
    table.Set(s.CacheId(), ExtractValue(*s.asset, *s.field));
  }
  return s.CacheId();
}

void UpdateCache(const Setting& s, IRemoteSettingsService& provider, Cofferly& cache) {
  try {
    // If this throws, Set is not reached and the old entry stays.
    StoreValue value = provider.GetValue(s.field->kind, s.Key());
    // A text field gets an empty string in place of null. For other kinds null is stored, and
    // WriteField later skips it.
    if (value.IsNull() && s.field->kind == RemoteKind::Text) value = std::string();
    cache.StoredValues().Set(s.CacheId(), std::move(value));
  } catch (const std::exception& error) {
    Log().Error("Remote setting field \"{0}\" keeps its cached value: {1}", s.Key(), error.what());
  }
}

// Looks up the provider by the setting's remote key, then by exact name among the registered
// services. Either miss is logged and gives nullptr, and the sync actions then leave cache and
// field alone.
IRemoteSettingsService* ProviderOf(const Setting& s) {
  const SorvaneConfig* config = Sorvane::Config();
  const std::string* name = config ? config->settingProviderMap.Find(s.Key()) : nullptr;
  if (!name || detail::IsBlank(*name)) {
    Log().Error("Remote setting field \"{0}\" doesn't have a provider", s.Key());
    return nullptr;
  }
  for (const auto& [registered, service] : Sorvane::Services())
    if (registered == *name) return service;
  Log().Error("Remote setting field \"{0}\" has an invalid provider! (provider: {1})", s.Key(), *name);
  return nullptr;
}

// Call only after ProviderOf has returned a provider for the same setting: neither the
// configuration nor the lookup is checked for null here.
const std::string& ProviderName(const Setting& s) { return *Sorvane::Config()->settingProviderMap.Find(s.Key()); }

}  // namespace

const std::string* ProviderMap::Find(std::string_view key) const {
  // Searched in authored order, so the first entry of a repeated key wins.
  for (const auto& [remote, provider] : entries)
    if (remote == key) return &provider;
  return nullptr;
}

void FieldReader<ProviderMap>::Read(const Data& data, ProviderMap& out, BuildContext*) {
  // Thrown before the entries are cleared, so data of the wrong shape leaves the map as it was.
  if (!data.IsMap()) throw DataError(data.place(), "a map of remote keys to provider names is needed here");
  out.entries.clear();
  for (const auto& [key, provider] : data.Entries()) out.entries.emplace_back(key, provider.Text());
}

void SorvaneConfig::Describe(Type<SorvaneConfig>& type) {
  type.Base<ModuleConfig>();
  type.Field("Enabled", &SorvaneConfig::enabled);
  type.Field("LogFlags", &SorvaneConfig::logFlags);
  type.Field("defaultProvider", &SorvaneConfig::defaultProvider);
  type.Field("settingProviderMap", &SorvaneConfig::settingProviderMap);
  type.Field("ConfigLists", &SorvaneConfig::ConfigLists);
}

void SorvaneDebugger::InitializeRequiredParameters() {
  ModuleDebugger::InitializeRequiredParameters();
  for (const auto& [name, service] : Sorvane::Services())
    AddRequiredView<bool>(
        name, [service = service] { return service->Ready(); }, {}, kStandardPriority + 6);
  AddRequiredButton(
      "Log Default Variables", [this] { LogDefaultVariables(); }, 1);
  AddRequiredButton(
      "Log Cached Variables", [this] { LogCachedVariables(); }, 2);
}

void SorvaneDebugger::LogDefaultVariables() {
  for (const auto& [key, value] : Sorvane::DefaultRemoteVariables())
    Sorvane::Instance().logger().Debug("{0} = {1}", key, Shown(key, value));
}

void SorvaneDebugger::LogCachedVariables() {
  for (const auto& [key, value] : Sorvane::Cache().StoredValues())
    Sorvane::Instance().logger().Debug("{0} = {1}", key, Shown(key, value));
}

void Sorvane::RegisterConfig(Object* asset, const TypeInfo* type) {
  Registry& state = Registered();
  if (!asset || !type) {
    Instance().logger().Error("You can't register a null object!");
    return;
  }
  // Compared by address, so two assets of one type can both be listed, while the same asset is not
  // configured and queued twice.
  for (const auto& entry : state.configs) {
    if (entry.asset == asset) {
      Instance().logger().Warning(type->name + " is already registered.");
      return;
    }
  }
  state.configs.push_back({asset, type});
}

void Sorvane::AddListable(std::string name, std::function<ConfigEntry()> load) {
  // Only stores the loader; LoadListOnce runs it if ConfigLists names it. A repeated name replaces
  // the earlier loader, whereas RegisterService keeps the first.
  Registered().listable[std::move(name)] = std::move(load);
}

void Sorvane::RegisterService(const std::string& name, IRemoteSettingsService& service) {
  auto& services = Registered().services;
  for (const auto& [registered, existing] : services) {
    if (registered == name) {
      Instance().logger().Warning(name + " is already added to Sorvane");
      return;
    }
  }
  services.emplace_back(name, &service);
  Instance().logger().Debug(name + " is registered to Sorvane");
}

const std::vector<std::pair<std::string, IRemoteSettingsService*>>& Sorvane::Services() {
  return Registered().services;
}

const std::vector<Sorvane::ConfigEntry>& Sorvane::ConfigList() {
  // Assets registered before the first call come ahead of those named in ConfigLists.
  LoadListOnce();
  return Registered().configs;
}

const StoreMap& Sorvane::DefaultRemoteVariables() { return Instance().defaults_; }

Cofferly& Sorvane::Cache() {
  auto& cache = Registered().cache;
  if (!cache) cache = Cofferly::Preferences(AppStorage::preferences(), "Sorvane", nullptr, false);
  return *cache;
}

bool Sorvane::IsSecretKey(std::string_view key) {
  for (const auto secret : kSecretKeys)
    if (key == secret) return true;
  return false;
}

void Sorvane::OnInitialize(SetResult setResult) {
  initEvent_ = std::move(setResult);
  if (Services().empty()) {
    logger().Error("There is no service registered!");
    initEvent_(InitializationResult::FailedToInitialize);
    return;
  }
  auto& consent = DataUsageConsentManager::Instance();
  if (!consent.Ready()) {
    logger().Warning(
        "DataUsageConsentManager is required for Sorvane. Will continue after DataUsageConsentManager initialization");
  }
  // Only readiness is awaited: configuration goes on whatever result the manager reports.
  consent.WhenReady([this](InitializationResult) {
    // Copied: an asset registered while the list is configured is left for the next run.
    const std::vector<ConfigEntry> list = ConfigList();
    Registered().configuring = true;
    for (const auto& entry : list) {
      logger().Info("Starting configuration: {0}", entry.type->name);
      Configure(entry);
    }
    // Comes after every asset is configured, because the providers read the defaults that
    // Configure collects.
    StartProviders();
  });
}

void Sorvane::Configure(const ConfigEntry& entry) {
  Cofferly& cache = Cache();
  for (const RemoteFieldInfo* field : RemoteFieldsOf(*entry.type)) {
    const Setting s{entry.asset, field};
    // Fields with the same cache id share one entry: the first seeds it if it is missing, the next
    // is filled from it. The first also sets the default, which a later field replaces only with
    // UseAsDefault.
    const std::string id = LoadOrCreateCache(s, cache);
    // Taken after the cache was read into the field, so the default is the value the field now holds.
    if (!defaults_.Has(id) || field->setting.UseAsDefault) defaults_.Set(id, ExtractValue(*s.asset, *field));
    logger().Debug(
        "Remote variable field \"{0} ({1} - cache id: {2})\" is waiting for configuration with default "
        "value: {3}",
        s.Key(), field->field, id, Shown(s.Key(), *defaults_.Find(id)));
    // For a late start only the cache changes, so fields keep their values during play. The saved
    // answer reaches the field at the next start, except for enumerations, which go back to the
    // asset's value.
    lateSyncEvent_.push_back([this, s] {
      IRemoteSettingsService* provider = ProviderOf(s);
      if (!provider) return;
      logger().Debug("Remote setting field \"{0}\" is provided by {1} [LATE INITIALIZE - CACHE UPDATE ONLY]", s.Key(),
                     ProviderName(s));
      UpdateCache(s, *provider, Cache());
    });
    syncEvent_.push_back([this, s] {
      IRemoteSettingsService* provider = ProviderOf(s);
      if (!provider) return;
      logger().Debug("Remote setting field \"{0}\" is provided by {1}", s.Key(), ProviderName(s));
      UpdateCache(s, *provider, Cache());
      // Read back from the cache, not from the provider, so when GetValue threw, the kept value is
      // written.
      if (const StoreValue* value = Cache().StoredValues().Find(s.CacheId())) {
        if (const auto failure = WriteField(s, *value, "Couldn't parse {0}: {1}")) logger().Error(*failure);
      }
    });
  }
}

void Sorvane::StartProviders() {
  reports_ = 0;
  // The copy keeps the loop valid if a service is registered meanwhile, and such a service is
  // neither started nor counted in this run.
  const auto providers = Services();
  const int count = static_cast<int>(providers.size());
  for (const auto& [name, provider] : providers) {
    provider->Initialize();
    // The callback may come at once. As the count is already fixed, the first of two providers
    // makes 1 of 2 and cannot finish the run early.
    provider->WhenReady([this, name = name, count](InitializationResult result) {
      ++reports_;
      logger().Info("{0}Initialized service {1}/{2}: {3}; Status: {4}", LateInitialized() ? "Late" : "", reports_,
                    count, name, EnumName(result));
      // Failed providers count as well: with one failure and one success, the second report still
      // finishes the run.
      if (reports_ == count) Finish();
    });
  }
}

// The order matters: the sync actions put the answers into the cache, Save then persists them, and
// only after that do listeners hear of success, with the fields already updated in a run that is
// not late.
void Sorvane::Finish() {
  for (const auto& sync : LateInitialized() ? lateSyncEvent_ : syncEvent_) sync();
  Cache().Save();
  initEvent_(InitializationResult::Initialized);
}

namespace {

void InjectSorvane() { Sorvane::LoadHook(); }

}  // namespace

TESSAREL_LOAD_HOOK(AfterFirstScene, InjectSorvane);

}  // namespace tessarel
