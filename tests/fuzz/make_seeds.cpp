// Writes the binary seeds of the store targets into the given corpus folder: the stream of a map holding every kind of
// value (the one the store's tests round-trip), a map as the profile keeps it, and each as a file record and as the
// Base64 text the preferences keep.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "core/store/binary_stream.h"
#include "core/store/encryptor.h"
#include "engine/crypto/base64.h"

using namespace tessarel;

namespace {

StoreValue List(StoreList items) { return std::shared_ptr<const StoreList>(std::make_shared<StoreList>(items)); }

StoreMap EveryKind() {
  StoreMap map;
  map.Set("flag", true);
  map.Set("int", std::int32_t{-7});
  map.Set("long", std::int64_t{1} << 40);
  map.Set("level", std::uint64_t{18446744073709551615u});
  map.Set("single", 0.5f);
  map.Set("double", 2.25);
  map.Set("text", std::string("héllo"));
  map.Set("utc", DateTime{638'000'000'000'000'000, DateTimeKind::Utc});
  map.Set("span", TimeSpan{-30});
  map.Set("none", StoreValue());
  map.Set("enum", StoreEnum{"Tessarel.Mode", 3});
  map.Set("inventory",
          MakeStoreRecord("InventoryPayload",
                          {{"items", List({MakeStoreRecord("InventoryEntry", {{"itemId", std::string("it-hint")},
                                                                              {"quantity", std::int32_t{2}}})})}}));
  map.Set("nested", List({List({}), StoreValue(), List({std::string("deep")})}));
  return map;
}

StoreMap Profile() {
  StoreMap map;
  map.Set("Coins", std::int32_t{120});
  map.Set("Premium", false);
  map.Set("LastDailyCoins", std::string("2026-12-01 08:30:00"));
  return map;
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fuzz-make-seeds STREAM_FOLDER RECORD_FOLDER\n";
    return 2;
  }
  const std::filesystem::path streams = argv[1], records = argv[2];
  std::filesystem::create_directories(streams);
  std::filesystem::create_directories(records);
  int n = 0;
  for (const StoreMap& map : {EveryKind(), Profile(), StoreMap()}) {
    const Bytes stream = SerializeStoreMap(map);
    const Bytes record = Encryptor::Encrypt(stream);
    const std::string name = "seed-" + std::to_string(++n);
    Write(streams / name, Text(stream));
    Write(records / (name + "-file"), Text(record));
    Write(records / (name + "-preferences"), Base64Encode(record));
  }
  return 0;
}
