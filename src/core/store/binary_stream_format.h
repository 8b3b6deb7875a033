// Numbers of the binary serialization format shared by the stream's writer and reader.
#pragma once

#include <cstdint>

namespace tessarel::nrbf {

enum class Record : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySingleObject = 16,
};

enum class BinaryType : std::uint8_t { Primitive = 0, String = 1, Object = 2, ObjectArray = 5 };

enum class Primitive : std::uint8_t {
  Boolean = 1,
  Double = 6,
  Int32 = 8,
  Int64 = 9,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt64 = 16,
};

// Values nest at most this deep (a map entry's value is at depth 1); deeper ones are refused on both sides.
inline constexpr int kMaxDepth = 64;

inline constexpr const char* kLibraryName = "Tessarel";
inline constexpr const char* kStoreClass = "Tessarel.Store";
inline constexpr const char* kEntriesMember = "entries";
inline constexpr const char* kEntryClass = "Tessarel.StoreEntry";
inline constexpr const char* kKeyMember = "key";
inline constexpr const char* kValueMember = "value";
inline constexpr const char* kEnumMember = "value__";

}  // namespace tessarel::nrbf
