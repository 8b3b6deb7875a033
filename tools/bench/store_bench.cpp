// A store's save against its key derivation alone: the derivation should be nearly all of the cost.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/store/cofferly.h"
#include "core/store/encryptor.h"
#include "engine/crypto/random_bytes.h"
#include "engine/storage/preferences.h"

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

// One save of the profile as the game makes it on the frame after a change: the player's record (about 8 KB of JSON)
// and a counter rewritten in a file of some 1,200 keys, on the disk of the temporary folder.
void BM_PreferencesFlush(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "tessarel-flush-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    Preferences preferences(folder);
    for (int i = 0; i < 1200; ++i) preferences.SetInt("key " + std::to_string(i), i);
    preferences.Flush();
    Preferences reopened(folder);
    std::int64_t round = 0;
    std::vector<double> times;
    for (auto _ : state) {
      reopened.SetText("PlayerPrefSavedUser", std::string(8000, static_cast<char>('a' + round % 26)));
      reopened.SetInt("round", ++round);
      const auto start = std::chrono::steady_clock::now();
      if (!reopened.Flush()) state.SkipWithError("the flush failed");
      times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // The mean hides the flushes that also copy the log into the file (a checkpoint); these show them.
    std::sort(times.begin(), times.end());
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["slowest_us"] = times.back();
    state.counters["over_300us"] =
        static_cast<double>(times.end() - std::upper_bound(times.begin(), times.end(), 300.0));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferencesFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessarel
