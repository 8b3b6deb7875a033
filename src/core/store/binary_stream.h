// A store's map as a binary serialization stream of the MS-NRBF format.
//
// The stream holds a header, one object of class "Tessarel.Store" whose member "entries" refers to an object array of
// "Tessarel.StoreEntry" objects (members "key", a string, and "value", any value), the arrays of list values, and the
// end record. Scalars are typed primitives, texts are string objects, enumeration members are objects with a single
// Int32 member "value__", records are objects whose members are all values, and lists are object arrays.
//
// The reader accepts a closed set of record kinds (those above and null runs), checks every length against the bytes
// left, bounds nesting and rejects cycles; it builds values only, never objects named by the stream.
#pragma once

#include <stdexcept>

#include "core/store/store_value.h"
#include "engine/crypto/bytes.h"

namespace tessarel {

/// A stream that breaks the format, its limits, or does not hold a store's map.
class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Writes `map`, then zero bytes up to the capacity of the growable buffer that received the stream: 0 before the first
/// write, then the larger of 256 and the needed size, then on every write that does not fit the larger of twice the
/// capacity and the needed size.
Bytes SerializeStoreMap(const StoreMap& map);

/// Reads a map from the start of `bytes`, ignoring everything after the end record. Throws StreamError.
StoreMap DeserializeStoreMap(ByteView bytes);

}  // namespace tessarel
