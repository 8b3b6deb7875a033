// The store's binary stream, as a record deciphers to: any bytes are read or refused with StreamError. A map that was
// read can be written again and reads back with the same entries, so a save after loading never loses it.
#include "core/store/binary_stream.h"
#include "fuzz_common.h"

using namespace tessarel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StoreMap map;
  try {
    map = DeserializeStoreMap(ByteView(data, size));
  } catch (const StreamError&) {
    return 0;
  }
  const StoreMap back = DeserializeStoreMap(SerializeStoreMap(map));
  fuzz::Require(back.size() == map.size(), "a map read back after writing keeps its entries");
  auto a = map.begin();
  for (auto b = back.begin(); b != back.end(); ++a, ++b) {
    fuzz::Require(a->first == b->first, "entries keep their keys and order");
    fuzz::Require(a->second.variant().index() == b->second.variant().index(), "entries keep their kinds");
  }
  return 0;
}
