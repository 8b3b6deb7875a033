/*
 * Writes a store's map as one record stream: header, library, root object, entries array, then the
 * lists. Values go out as they are met, apart from lists: a list leaves a reference and waits in
 * pendingLists_, and Write empties that queue last. Object ids after the fixed ones come from one
 * counter, and classes_ remembers layouts so that a repeat is written in short form. A
 * StreamWriter serves a single Write, since its ids carry over and its buffer is moved out.
 */
#include <bit>
#include <cstring>
#include <deque>
#include <map>

#include "core/store/binary_stream.h"
#include "core/store/binary_stream_format.h"

namespace tessarel {
namespace {

using nrbf::BinaryType;
using nrbf::Primitive;
using nrbf::Record;

// Raw appends values just as they lie in memory, so a big-endian build would write swapped
// numbers.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

// A byte buffer that grows as a memory stream does, so that the zero fill after the stream has a fixed rule.
class GrowableBuffer {
 public:
  void Append(const void* data, std::size_t size) {
    const std::size_t needed = bytes_.size() + size;
    // A first write of 1 byte gives a capacity of 256, and reaching 257 bytes makes it 512. A jump
    // from 256 to 700 gives 700, as doubling is not enough. The count is kept here because
    // std::vector's own growth differs between libraries.
    if (needed > capacity_) capacity_ = std::max({needed, capacity_ == 0 ? std::size_t{256} : capacity_ * 2});
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }
  // The capacity is never below the size, so the resize only adds zeros.
  Bytes TakeWhole() {
    bytes_.resize(capacity_, 0);
    return std::move(bytes_);
  }

 private:
  Bytes bytes_;
  std::size_t capacity_ = 0;
};

class StreamWriter {
 public:
  Bytes Write(const StoreMap& map) {
    Header();
    Library();
    StoreObject();
    // The entries array and every list are written after the object that refers to them.
    entries_ = &map;
    WriteEntries();
    while (!pendingLists_.empty()) {
      // Copied and not bound by reference, since pop_front destroys the element.
      const auto [id, list, depth] = pendingLists_.front();
      pendingLists_.pop_front();
      ObjectArrayHead(id, list->size());
      // An inner list joins the end of the queue, so lists come out level by level until none adds
      // another.
      for (const auto& item : *list) Value(item, depth + 1);
    }
    RecordType(Record::MessageEnd);
    return out_.TakeWhole();
  }

 private:
  static constexpr std::int32_t kRootId = 1;
  static constexpr std::int32_t kLibraryId = 2;
  static constexpr std::int32_t kEntriesId = 3;

  template <class T>
  void Raw(T value) {
    out_.Append(&value, sizeof value);
  }
  void RecordType(Record r) { Raw(static_cast<std::uint8_t>(r)); }

  void Text(std::string_view text) {
    if (text.size() > 0x7FFFFFFF) throw StreamError("a text is too long for the stream");
    std::uint8_t prefix[5];
    std::size_t n = 0;
    auto length = static_cast<std::uint32_t>(text.size());
    // The loop runs at least once, so an empty text still gets its length byte 0. A length of 200
    // gives C8 01: 72 with the high bit set, then 200 >> 7 = 1.
    do {
      prefix[n++] = static_cast<std::uint8_t>((length & 0x7F) | (length >= 0x80 ? 0x80 : 0));
      length >>= 7;
    } while (length != 0);
    out_.Append(prefix, n);
    out_.Append(text.data(), text.size());
  }

  void Header() {
    RecordType(Record::SerializedStreamHeader);
    Raw<std::int32_t>(kRootId);
    // The reader skips this number but insists on the version 1, 0 that follows.
    Raw<std::int32_t>(-1);
    Raw<std::int32_t>(1);
    Raw<std::int32_t>(0);
  }

  void Library() {
    RecordType(Record::BinaryLibrary);
    Raw<std::int32_t>(kLibraryId);
    Text(nrbf::kLibraryName);
  }

  // A class record; a class already written with the same members is referred to by its first object's id.
  void ClassHead(std::string_view name, const std::vector<std::string_view>& members,
                 const std::vector<BinaryType>& types, const std::vector<Primitive>& primitives) {
    const std::int32_t id = NextId();
    std::string signature(name);
    // The line break keeps member lists apart: without it, ab and c would give the same key as a
    // and bc.
    for (auto m : members) signature.append("\n").append(m);
    if (const auto it = classes_.find(signature); it != classes_.end()) {
      RecordType(Record::ClassWithId);
      Raw(id);
      Raw(it->second);
      return;
    }
    classes_.emplace(signature, id);
    RecordType(Record::ClassWithMembersAndTypes);
    Raw(id);
    Text(name);
    Raw(static_cast<std::int32_t>(members.size()));
    for (auto m : members) Text(m);
    for (auto t : types) Raw(static_cast<std::uint8_t>(t));
    // Holds one entry per primitive member, so it is empty for classes without any.
    for (auto p : primitives) Raw(static_cast<std::uint8_t>(p));
    Raw(kLibraryId);
  }

  // Uses the fixed ids, so it bypasses ClassHead, which would draw a new one.
  void StoreObject() {
    RecordType(Record::ClassWithMembersAndTypes);
    Raw(kRootId);
    Text(nrbf::kStoreClass);
    Raw<std::int32_t>(1);
    Text(nrbf::kEntriesMember);
    Raw(static_cast<std::uint8_t>(BinaryType::ObjectArray));
    Raw(kLibraryId);
    Reference(kEntriesId);
  }

  void WriteEntries() {
    ObjectArrayHead(kEntriesId, entries_->size());
    for (const auto& [key, value] : *entries_) {
      ClassHead(nrbf::kEntryClass, {nrbf::kKeyMember, nrbf::kValueMember}, {BinaryType::String, BinaryType::Object},
                {});
      String(key);
      Value(value, 1);
    }
  }

  void ObjectArrayHead(std::int32_t id, std::size_t length) {
    // Keeps the cast to Int32 below from wrapping to a negative length.
    if (length > 0x7FFFFFFF) throw StreamError("a list is too long for the stream");
    RecordType(Record::ArraySingleObject);
    Raw(id);
    Raw(static_cast<std::int32_t>(length));
  }

  void Reference(std::int32_t id) {
    RecordType(Record::MemberReference);
    Raw(id);
  }

  void String(std::string_view text) {
    RecordType(Record::BinaryObjectString);
    // The text takes an id though this writer never refers to it, since the record has a place for
    // one and the reader refuses repeats.
    Raw(NextId());
    Text(text);
  }

  template <class T>
  void Typed(Primitive type, T value) {
    RecordType(Record::MemberPrimitiveTyped);
    Raw(static_cast<std::uint8_t>(type));
    Raw(value);
  }

  // While parsing, the reader counts the entry object itself as depth 1, so a value nested in
  // records at depth 63 here is read at 64, the last level it accepts.
  void Value(const StoreValue& value, int depth) {
    // The reader refuses deeper values; writing one would leave a record that can never be read back.
    if (depth >= nrbf::kMaxDepth)
      throw StreamError("values nested more than " + std::to_string(nrbf::kMaxDepth - 1) + " deep");
    std::visit([this, depth](const auto& v) { Alternative(v, depth); }, value.variant());
  }

  void Alternative(std::monostate, int) { RecordType(Record::ObjectNull); }
  void Alternative(bool v, int) { Typed(Primitive::Boolean, static_cast<std::uint8_t>(v ? 1 : 0)); }
  void Alternative(std::int32_t v, int) { Typed(Primitive::Int32, v); }
  void Alternative(std::int64_t v, int) { Typed(Primitive::Int64, v); }
  void Alternative(std::uint64_t v, int) { Typed(Primitive::UInt64, v); }
  void Alternative(float v, int) { Typed(Primitive::Single, v); }
  void Alternative(double v, int) { Typed(Primitive::Double, v); }
  void Alternative(const std::string& v, int) { String(v); }
  // The stream keeps a date's own ticks with its kind in the top two bits.
  void Alternative(const DateTime& v, int) {
    // Kind 1 with 5 ticks gives 0x4000000000000005. This relies on the ticks leaving the top two
    // bits clear.
    Typed(Primitive::DateTime, static_cast<std::uint64_t>(v.ticks) | (static_cast<std::uint64_t>(v.kind) << 62));
  }
  void Alternative(const TimeSpan& v, int) { Typed(Primitive::TimeSpan, v.ticks); }
  void Alternative(const StoreEnum& v, int) {
    ClassHead(v.type, {nrbf::kEnumMember}, {BinaryType::Primitive}, {Primitive::Int32});
    // The class already states Int32, so the number follows bare, with no record or type byte.
    Raw(v.value);
  }
  void Alternative(const std::shared_ptr<const StoreRecord>& record, int depth) {
    if (!record) return Alternative(std::monostate{}, depth);
    std::vector<std::string_view> names;
    for (const auto& field : record->fields) names.push_back(field.first);
    // All fields are typed Object, so each value brings its own record and one layout fits records
    // whose field values differ in kind.
    ClassHead(record->type, names, std::vector<BinaryType>(names.size(), BinaryType::Object), {});
    for (const auto& field : record->fields) Value(field.second, depth + 1);
  }
  void Alternative(const std::shared_ptr<const StoreList>& list, int depth) {
    if (!list) return Alternative(std::monostate{}, depth);
    // The id is drawn now and used twice: here in the reference and later in the array's head.
    const std::int32_t id = NextId();
    Reference(id);
    pendingLists_.push_back({id, list.get(), depth});
  }

  std::int32_t NextId() { return nextId_++; }

  GrowableBuffer out_;
  const StoreMap* entries_ = nullptr;
  // Starts at 4, after the fixed ids 1 to 3.
  std::int32_t nextId_ = kEntriesId + 1;
  std::map<std::string, std::int32_t> classes_;
  struct PendingList {
    std::int32_t id;
    // Points into the caller's map, which must stay unchanged while Write runs.
    const StoreList* list;
    int depth;
  };
  std::deque<PendingList> pendingLists_;
};

}  // namespace

Bytes SerializeStoreMap(const StoreMap& map) { return StreamWriter().Write(map); }

}  // namespace tessarel
