// A store's save against its key derivation alone: the derivation should be nearly all of the cost.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

#include "core/store/cofferly.h"
#include "core/store/encryptor.h"
#include "engine/crypto/random_bytes.h"

namespace tessarel {
namespace {

// The preferences in memory, so that the disk does not enter the figures.
struct MemoryPreferences {
  void SetInt(std::string_view key, std::int64_t value) { ints[std::string(key)] = value; }
  void SetText(std::string_view key, std::string_view value) { texts[std::string(key)] = std::string(value); }
  std::optional<std::int64_t> GetInt(std::string_view key) const {
    const auto it = ints.find(std::string(key));
    return it == ints.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<std::string> GetText(std::string_view key) const {
    const auto it = texts.find(std::string(key));
    return it == texts.end() ? std::nullopt : std::optional(it->second);
  }
  bool Flush() { return true; }
  std::map<std::string, std::int64_t> ints;
  std::map<std::string, std::string> texts;
};

const std::string kPassphrase(100, 'k');

void BM_StoreKeyDerivation(benchmark::State& state) {
  const Bytes salt = RandomBytes(32);
  for (auto _ : state) benchmark::DoNotOptimize(Encryptor::DeriveKey(kPassphrase, salt));
}
BENCHMARK(BM_StoreKeyDerivation)->Unit(benchmark::kMicrosecond);

// The ad module's store: a handful of dates, a flag and a sum.
void FillSmall(Cofferly& store) {
  store.Set("InterstitialAdNextShowTime", DateTime{638'400'000'000'000'000, DateTimeKind::Utc});
  store.Set("AppOpenAdNextShowTime", DateTime{638'400'000'000'000'000, DateTimeKind::Utc});
  store.Set("FirstSession", false);
  store.Set("CumulativeRevenue", 0.0125);
}

// The remote-value cache: about 600 entries of mixed kinds.
void FillLarge(Cofferly& store) {
  for (int i = 0; i < 600; ++i) {
    const std::string key = "remote_value_" + std::to_string(i);
    switch (i % 4) {
      case 0:
        store.Set(key, i % 8 == 0);
        break;
      case 1:
        store.Set(key, std::int32_t{i});
        break;
      case 2:
        store.Set(key, i * 0.25);
        break;
      default:
        store.Set(key, std::string("text value ") + std::to_string(i));
    }
  }
}

template <void (*Fill)(Cofferly&)>
void BM_StoreSave(benchmark::State& state) {
  MemoryPreferences prefs;
  auto store = Cofferly::Preferences(prefs, "Garvik", nullptr, false);
  Fill(*store);
  for (auto _ : state) store->Save();
}
BENCHMARK(BM_StoreSave<FillSmall>)->Name("BM_StoreSave/small")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSave<FillLarge>)->Name("BM_StoreSave/600_entries")->Unit(benchmark::kMicrosecond);

void BM_StoreOpen600(benchmark::State& state) {
  MemoryPreferences prefs;
  {
    auto store = Cofferly::Preferences(prefs, "Sorvane", nullptr, false);
    FillLarge(*store);
    store->Save();
  }
  for (auto _ : state) benchmark::DoNotOptimize(Cofferly::Preferences(prefs, "Sorvane", nullptr, false));
}
BENCHMARK(BM_StoreOpen600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessarel
