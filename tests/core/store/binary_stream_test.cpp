/*
 * Tests the binary store format from both sides: writing a map, reading it back, and refusing
 * streams that are damaged or built to exhaust the reader. StreamBuilder assembles streams by
 * hand, independently of the writer, so a mistake shared by writer and reader cannot hide in a
 * round trip. Bad input must end in StreamError and in no other exception. The last tests probe
 * the limits on nesting and then damage a valid stream byte by byte.
 */
#include "core/store/binary_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tessarel {
namespace {

// Builds streams byte by byte, in the terms of the public format description.
struct StreamBuilder {
  Bytes bytes;
  StreamBuilder& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  StreamBuilder& I32(std::int32_t v) {
    std::uint8_t raw[4];
    // Copies the host's byte order, so the expected bytes come out right on a little-endian
    // machine.
    std::memcpy(raw, &v, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
    return *this;
  }
  StreamBuilder& Str(std::string_view s) {
    // Writes the length as a single byte, which suits the short names used here; the 600-character
    // text further down needs two.
    U8(static_cast<std::uint8_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Header, library 2, the store object and the head of its entries array (id 3) with `count` entries.
  StreamBuilder& Prologue(std::int32_t count) {
    U8(0).I32(1).I32(-1).I32(1).I32(0);
    U8(12).I32(2).Str("Tessarel");
    U8(5).I32(1).Str("Tessarel.Store").I32(1).Str("entries").U8(5).I32(2);
    // The field holds a reference to id 3 and the array with that id follows separately. The lists
    // in the tests below are written the same way, reference first.
    U8(9).I32(3);
    return U8(16).I32(3).I32(count);
  }
  // Stops after the key, so the caller must add the value and then the end record. With ids 4 and
  // 5 used for entry and key, values start at id 6.
  StreamBuilder& EntryHead(std::int32_t id, std::string_view key, std::int32_t keyId) {
    U8(5).I32(id).Str("Tessarel.StoreEntry").I32(2).Str("key").Str("value").U8(1).U8(2).I32(2);
    return U8(6).I32(keyId).Str(key);
  }
};

// Finds where the stream ends within the zero-filled buffer. This works because a complete stream
// closes with a nonzero end record; an empty or all-zero buffer gives 0.
std::size_t StreamLength(const Bytes& bytes) {
  std::size_t end = bytes.size();
  while (end > 0 && bytes[end - 1] == 0) --end;
  return end;
}

StoreValue Record(std::string type, std::vector<std::pair<std::string, StoreValue>> fields) {
  return MakeStoreRecord(std::move(type), std::move(fields));
}

// A StoreValue holds a list through a pointer to const, hence the conversion from the mutable list
// made here.
StoreValue List(StoreList items) {
  return std::shared_ptr<const StoreList>(std::make_shared<StoreList>(std::move(items)));
}

TEST(BinaryStream, WritesTheFormatByteForByte) {
  StoreMap map;
  map.Set("a", true);
  const Bytes written = SerializeStoreMap(map);
  StreamBuilder expected;
  expected.Prologue(1).EntryHead(4, "a", 5).U8(8).U8(1).U8(1).U8(11);
  // The stream itself takes 138 bytes, so the other 118 of the 256 are zero fill. The size is
  // asserted first because the next line reads that far into the buffer.
  ASSERT_EQ(written.size(), 256u);
  EXPECT_EQ(Bytes(written.begin(), written.begin() + expected.bytes.size()), expected.bytes);
  EXPECT_EQ(StreamLength(written), expected.bytes.size());
}

TEST(BinaryStream, ZeroFillFollowsTheGrowableBuffer) {
  StoreMap map;
  map.Set("long", std::string(600, 'x'));  // one write past twice 256 takes exactly the needed size
  const Bytes written = SerializeStoreMap(map);
  const std::size_t stream = StreamLength(written);
  // 142 bytes before the text's length, two length bytes, 600 text bytes, then the end record.
  EXPECT_EQ(stream, 142u + 2 + 600 + 1);
  // The text needs 744 bytes, more than twice 256, so the capacity becomes exactly that; the end record doubles it.
  EXPECT_EQ(written.size(), 1488u);
}

TEST(BinaryStream, EveryKindRoundTripsInOrder) {
  StoreMap map;
  map.Set("flag", true);
  map.Set("int", std::int32_t{-7});
  map.Set("long", std::int64_t{1} << 40);
  // The largest unsigned 64-bit value, which would not survive a detour through a signed type.
  map.Set("level", std::uint64_t{18446744073709551615u});
  map.Set("single", 0.5f);
  map.Set("double", 2.25);
  map.Set("text", std::string("héllo"));
  map.Set("utc", DateTime{638'000'000'000'000'000, DateTimeKind::Utc});
  map.Set("local", DateTime{5, DateTimeKind::Local});
  map.Set("span", TimeSpan{-30});
  map.Set("none", StoreValue());
  map.Set("enum", StoreEnum{"Tessarel.Mode", 3});
  // A second value of the same enum type, like the second InventoryEntry below, checks that a type
  // met before is read correctly again.
  map.Set("enum2", StoreEnum{"Tessarel.Mode", 4});
  map.Set(
      "inventory",
      Record(
          "InventoryPayload",
          {{"items",
            List({Record("InventoryEntry", {{"itemId", std::string("it-hint")}, {"quantity", std::int32_t{0}}}),
                  Record("InventoryEntry", {{"itemId", std::string("it-skip")}, {"quantity", std::int32_t{2}}})})}}));
  map.Set("nested", List({List({}), StoreValue(), List({std::string("deep")})}));
  const StoreMap back = DeserializeStoreMap(SerializeStoreMap(map));
  // Must stop the test on a mismatch, because the loop advances both iterators but checks only one
  // for its end.
  ASSERT_EQ(back.size(), map.size());
  auto a = map.begin();
  for (auto b = back.begin(); b != back.end(); ++a, ++b) {
    EXPECT_EQ(a->first, b->first);
    EXPECT_EQ(a->second.variant().index(), b->second.variant().index()) << a->first;
  }
  EXPECT_EQ(back.Find("int")->As<std::int32_t>(), -7);
  EXPECT_EQ(back.Find("level")->As<std::uint64_t>(), 18446744073709551615u);
  EXPECT_EQ(back.Find("text")->As<std::string>(), "héllo");
  EXPECT_EQ(back.Find("utc")->As<DateTime>(), (DateTime{638'000'000'000'000'000, DateTimeKind::Utc}));
  EXPECT_EQ(back.Find("local")->As<DateTime>(), (DateTime{5, DateTimeKind::Local}));
  EXPECT_EQ(back.Find("span")->As<TimeSpan>(), TimeSpan{-30});
  EXPECT_TRUE(back.Find("none")->IsNull());
  EXPECT_EQ(back.Find("enum2")->As<StoreEnum>(), (StoreEnum{"Tessarel.Mode", 4}));
  const StoreRecord& payload = back.Find("inventory")->AsRecord();
  EXPECT_EQ(payload.type, "InventoryPayload");
  const StoreList& items = payload.Field("items").AsList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].AsRecord().Field("itemId").As<std::string>(), "it-hint");
  EXPECT_EQ(items[0].AsRecord().Field("quantity").As<std::int32_t>(), 0);
  EXPECT_EQ(items[1].AsRecord().Field("quantity").As<std::int32_t>(), 2);
  EXPECT_EQ(back.Find("nested")->AsList()[2].AsList()[0].As<std::string>(), "deep");
}

TEST(BinaryStream, ReadsNullRunsAndIgnoresBytesAfterTheEnd) {
  StreamBuilder s;
  s.Prologue(1).EntryHead(4, "list", 5).U8(9).I32(6);
  // Five elements are announced: a run of three nulls, the integer 9 and a single null fill them
  // exactly. The two bytes added after the end record must not be looked at.
  s.U8(16).I32(6).I32(5).U8(13).U8(3).U8(8).U8(8).I32(9).U8(10).U8(11);
  s.bytes.insert(s.bytes.end(), {0xDE, 0xAD});
  const StoreMap map = DeserializeStoreMap(s.bytes);
  const StoreList& list = map.Find("list")->AsList();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_TRUE(list[0].IsNull() && list[1].IsNull() && list[2].IsNull() && list[4].IsNull());
  EXPECT_EQ(list[3].As<std::int32_t>(), 9);
}

TEST(BinaryStream, RefusesDamagedAndHostileStreams) {
  // Everything before the value is well formed, so a refusal can be put down to what the case
  // appends.
  const auto entryWith = [](auto&& value) {
    StreamBuilder s;
    s.Prologue(1).EntryHead(4, "k", 5);
    value(s);
    return s.bytes;
  };
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"no end record", entryWith([](StreamBuilder& s) { s.U8(10); })});
  cases.push_back({"unknown record kind", entryWith([](StreamBuilder& s) { s.U8(21).U8(11); })});
  cases.push_back({"unsupported primitive", entryWith([](StreamBuilder& s) { s.U8(8).U8(5).U8(11); })});
  cases.push_back({"boolean of 2", entryWith([](StreamBuilder& s) { s.U8(8).U8(1).U8(2).U8(11); })});
  // The second number is the upper half of the 64-bit date. With all its bits set, the top two,
  // which carry the kind, read 3.
  cases.push_back({"date of kind 3", entryWith([](StreamBuilder& s) { s.U8(8).U8(13).I32(0).I32(-1).U8(11); })});
  cases.push_back({"reference to nothing", entryWith([](StreamBuilder& s) { s.U8(9).I32(77).U8(11); })});
  // Claims 2,147,483,647 elements with no bytes behind them. The count must be refused before
  // memory is reserved, since an allocation failure would be the wrong exception.
  cases.push_back({"huge array", entryWith([](StreamBuilder& s) { s.U8(9).I32(6).U8(16).I32(6).I32(0x7FFFFFFF); })});
  cases.push_back(
      {"huge text", entryWith([](StreamBuilder& s) { s.U8(6).I32(6).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F); })});
  cases.push_back({"null run past its array",
                   entryWith([](StreamBuilder& s) { s.U8(9).I32(6).U8(16).I32(6).I32(2).U8(13).U8(3).U8(11); })});
  cases.push_back({"list containing itself",
                   entryWith([](StreamBuilder& s) { s.U8(9).I32(6).U8(16).I32(6).I32(1).U8(9).I32(6).U8(11); })});
  cases.push_back({"text referred to twice", entryWith([](StreamBuilder& s) {
                     s.U8(9).I32(6).U8(16).I32(6).I32(2).U8(9).I32(7).U8(9).I32(7).U8(6).I32(7).Str("t").U8(11);
                   })});
  // Id 5 already belongs to the entry's key.
  cases.push_back({"id used twice", entryWith([](StreamBuilder& s) { s.U8(6).I32(5).Str("again").U8(11); })});
  cases.push_back(
      {"class without library", entryWith([](StreamBuilder& s) { s.U8(5).I32(6).Str("R").I32(0).I32(99).U8(11); })});
  cases.push_back({"metadata not read", entryWith([](StreamBuilder& s) { s.U8(1).I32(6).I32(42).U8(11); })});
  {
    StreamBuilder s;
    // The second entry reuses the class described by entry 4 and differs in nothing but its ids,
    // so the repeated key is the sole reason to refuse.
    s.Prologue(2).EntryHead(4, "k", 5).U8(10).U8(1).I32(6).I32(4).U8(6).I32(7).Str("k").U8(10).U8(11);
    cases.push_back({"key twice", s.bytes});
  }
  {
    StreamBuilder s;
    s.U8(0).I32(1).I32(-1).I32(1).I32(0).U8(12).I32(2).Str("Tessarel");
    s.U8(5).I32(1).Str("Other").I32(0).I32(2).U8(11);
    cases.push_back({"root that is not a map", s.bytes});
  }
  {
    StreamBuilder s;
    s.U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11);
    cases.push_back({"unknown version", s.bytes});
  }
  {
    // Twenty lists of nulls, each as long as the bytes left (the zero fill counts), all in one list.
    StreamBuilder s;
    s.Prologue(1).EntryHead(4, "k", 5).U8(9).I32(6);
    s.U8(16).I32(6).I32(20);
    for (int i = 0; i < 20; ++i) s.U8(9).I32(100 + i);
    // Over 3500 bytes still remain after the last list, so a check of each list by itself would
    // accept its 3000. Together they ask for 60,000 nulls from 4096 bytes, which needs a limit
    // across the whole stream.
    for (int i = 0; i < 20; ++i) s.U8(16).I32(100 + i).I32(3000).U8(14).I32(3000);
    s.U8(11);
    s.bytes.resize(4096, 0);
    cases.push_back({"null runs that grow with the square of the stream", s.bytes});
  }
  for (const auto& c : cases) EXPECT_THROW(DeserializeStoreMap(c.bytes), StreamError) << c.what;
}

// The depth includes the leaf: Nested(1) is the bare text and Nested(63) has 62 wrappers around
// it.
StoreValue Nested(int depth, bool records) {
  StoreValue value = std::string("leaf");
  for (int i = 1; i < depth; ++i) value = records ? Record("R", {{"inner", value}}) : List({value});
  return value;
}

TEST(BinaryStream, WritesAndReadsNestingUpToItsBoundOnly) {
  for (bool records : {true, false}) {
    StoreMap map;
    map.Set("deep", Nested(63, records));
    EXPECT_NO_THROW(DeserializeStoreMap(SerializeStoreMap(map))) << records;
    // Deeper values are refused when writing, so that no record is made that could not be read back.
    map.Set("deep", Nested(64, records));
    EXPECT_THROW(SerializeStoreMap(map), StreamError) << records;
  }
}

TEST(BinaryStream, RefusesDeepNestingWrittenByOthers) {
  // 200 records each written in place inside the one before.
  StreamBuilder s;
  s.Prologue(1).EntryHead(4, "k", 5);
  s.U8(5).I32(6).Str("R").I32(1).Str("inner").U8(2).I32(2);
  // Each level costs 9 bytes and reuses class 6, and the null that follows closes the innermost.
  // Nothing but the depth is wrong, so the reader needs a limit of its own and cannot lean on the
  // writer's.
  for (int i = 0; i < 200; ++i) s.U8(1).I32(7 + i).I32(6);
  s.U8(10).U8(11);
  EXPECT_THROW(DeserializeStoreMap(s.bytes), StreamError);
}

TEST(BinaryStream, AnyTruncationOrFlippedByteIsRefusedOrReadNeverACrash) {
  StoreMap map;
  map.Set("text", std::string("value"));
  map.Set("list", List({std::int32_t{1}, Record("R", {{"f", 2.5}}), StoreEnum{"E", 1}}));
  const Bytes good = SerializeStoreMap(map);
  const std::size_t length = StreamLength(good);
  // Every cut loses at least the end record, so each one must be refused. The full length is left
  // out because it would read normally.
  for (std::size_t cut = 0; cut < length; ++cut) {
    EXPECT_THROW(DeserializeStoreMap(ByteView(good).first(cut)), StreamError) << cut;
  }
  for (std::size_t i = 0; i < length; ++i) {
    // Flips the lowest bit, the highest bit and then all bits, each on a fresh copy so that one
    // byte differs. A changed letter in a text may still read, so success is allowed; an exception
    // other than StreamError escapes and fails the test.
    for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
      Bytes bad = good;
      bad[i] ^= flip;
      try {
        DeserializeStoreMap(bad);
      } catch (const StreamError&) {
      }
    }
  }
}

}  // namespace
}  // namespace tessarel
