/*
 * Parses a stream into a StoreMap in two stages. Read first walks the records up to the end mark,
 * filling objects_ with nodes whose references are still bare ids; then BuildMap starts at the
 * root id and turns nodes into store values, following those ids. The split is needed because a
 * list's array may come after the object that refers to it. The methods share one cursor, pos_,
 * which only moves forward, and a broken rule ends the whole read through Fail, so no partial map
 * is returned.
 */
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "core/store/binary_stream.h"
#include "core/store/binary_stream_format.h"

namespace tessarel {
namespace {

using nrbf::BinaryType;
using nrbf::Primitive;
using nrbf::Record;

// Deeper nesting than this is no store's data; it is refused before the stack is at risk.
constexpr int kMaxDepth = nrbf::kMaxDepth;

// A class's layout, shared by its objects. The three lists run in parallel by member index: an
// enumeration's single member has types[0] Primitive and primitives[0] Int32.
struct ClassInfo {
  std::string name;
  std::vector<std::string> members;
  std::vector<BinaryType> types;
  std::vector<Primitive> primitives;  // per member; meaningful for primitive members only
};

// Declared ahead because a Slot can hold a ClassNode, which itself holds Slots.
struct ClassNode;
// Kept as a bare id during parsing, since its target may not have been read yet; Build resolves
// it.
struct Reference {
  std::int32_t id = 0;
};
// A member or element as read: null, a finished value (scalar or text), a reference, or an object written in place.
using Slot = std::variant<std::monostate, StoreValue, Reference, std::shared_ptr<ClassNode>>;

// values[i] belongs to info->members[i]; the build stage indexes both together.
struct ClassNode {
  std::int32_t id = 0;
  std::shared_ptr<const ClassInfo> info;
  std::vector<Slot> values;
};

struct ArrayNode {
  std::vector<Slot> items;
};

using Object = std::variant<std::string, std::shared_ptr<ClassNode>, std::shared_ptr<ArrayNode>>;

// Marked noreturn so that value-returning methods can end in Fail without a return after it.
[[noreturn]] void Fail(const std::string& why) { throw StreamError("binary stream: " + why); }

class StreamReader {
 public:
  explicit StreamReader(ByteView bytes) : bytes_(bytes), itemBudget_(bytes.size()) {}

  StoreMap Read() {
    const std::int32_t rootId = Header();
    while (true) {
      const auto kind = static_cast<Record>(Byte());
      if (kind == Record::MessageEnd) break;
      TopLevel(kind);
    }
    return BuildMap(rootId);
  }

 private:
  // ---- Bytes ----
  std::size_t Left() const { return bytes_.size() - pos_; }

  // pos_ moves only after this check, so Left never wraps below zero.
  void Need(std::size_t n) const {
    if (n > Left()) Fail("the stream ends inside a record");
  }

  std::uint8_t Byte() {
    Need(1);
    return bytes_[pos_++];
  }

  // Copies the bytes in the machine's own order, which suits the stream because the writer's
  // static_assert admits little-endian builds only. memcpy is used because a value can start at
  // any offset.
  template <class T>
  T Raw() {
    Need(sizeof(T));
    T value;
    std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return value;
  }

  // A count of items that take at least one byte each.
  std::size_t Count() {
    const auto n = Raw<std::int32_t>();
    // The sign is tested first, as a negative number cast to std::size_t would turn huge. The
    // limit also keeps ArrayRecord from reserving memory for a length the stream cannot hold.
    if (n < 0 || static_cast<std::size_t>(n) > Left()) Fail("a count larger than the bytes left");
    return static_cast<std::size_t>(n);
  }

  std::int32_t Id() {
    const auto id = Raw<std::int32_t>();
    if (id <= 0) Fail("an object id that is not positive");
    return id;
  }

  // The length comes first in groups of seven bits, lowest group first, with the high bit set on
  // each byte but the last. The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
  std::string Text() {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail("a text length of more than five bytes");
      const std::uint8_t b = Byte();
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    // A fifth length byte can set bit 31, so the Int32 range is tested apart from the byte count.
    if (length > 0x7FFFFFFF || length > Left()) Fail("a text longer than the bytes left");
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
  }

  // ---- Records ----
  std::int32_t Header() {
    if (static_cast<Record>(Byte()) != Record::SerializedStreamHeader) Fail("no stream header");
    const auto rootId = Raw<std::int32_t>();
    Raw<std::int32_t>();  // header id
    const auto major = Raw<std::int32_t>();
    const auto minor = Raw<std::int32_t>();
    if (major != 1 || minor != 0) Fail("an unknown format version");
    return rootId;
  }

  void TopLevel(Record kind) {
    switch (kind) {
      case Record::BinaryLibrary:
        return Library();
      case Record::ClassWithMembersAndTypes:
      case Record::ClassWithId:
        // The returned node is dropped, since ClassRecord has already put it in objects_.
        ClassRecord(kind, 0);
        return;
      case Record::BinaryObjectString:
        StringRecord();
        return;
      case Record::ArraySingleObject:
        return ArrayRecord();
      default:
        Fail("a record of kind " + std::to_string(static_cast<int>(kind)) + " where an object was expected");
    }
  }

  void Library() {
    const std::int32_t id = Id();
    // The name is read only to move past it; classes are checked against the id alone.
    Text();
    if (!libraries_.insert(id).second) Fail("a library id used twice");
  }

  // Texts, classes and arrays share one set of ids, so a class may not reuse a text's id either.
  void Register(std::int32_t id, Object object) {
    if (!objects_.emplace(id, std::move(object)).second) Fail("an object id used twice");
  }

  // Registers the text and also returns it, so a text written in place needs no lookup by id.
  std::string StringRecord() {
    const std::int32_t id = Id();
    std::string text = Text();
    Register(id, text);
    return text;
  }

  // The order in the stream is the class name, the member count, all names, all types, one extra
  // byte for each primitive member, and last the library id.
  std::shared_ptr<const ClassInfo> ClassInfoWithTypes() {
    auto info = std::make_shared<ClassInfo>();
    info->name = Text();
    const std::size_t count = Count();
    for (std::size_t i = 0; i < count; ++i) info->members.push_back(Text());
    for (std::size_t i = 0; i < count; ++i) {
      const auto type = static_cast<BinaryType>(Byte());
      if (type != BinaryType::Primitive && type != BinaryType::String && type != BinaryType::Object &&
          type != BinaryType::ObjectArray) {
        Fail("a member type outside the supported set");
      }
      info->types.push_back(type);
    }
    // Sized for all members so that one index fits all three lists; MemberValue ignores the
    // entries of members that are not primitive.
    info->primitives.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      if (info->types[i] == BinaryType::Primitive) info->primitives[i] = static_cast<Primitive>(Byte());
    }
    if (!libraries_.contains(Raw<std::int32_t>())) Fail("a class of a library not declared before it");
    return info;
  }

  std::shared_ptr<ClassNode> ClassRecord(Record kind, int depth) {
    if (depth > kMaxDepth) Fail("objects nested too deeply");
    auto node = std::make_shared<ClassNode>();
    node->id = Id();
    if (kind == Record::ClassWithId) {
      // The number after the object's own id names the earlier object whose record carried the
      // layout.
      const auto it = metadata_.find(Raw<std::int32_t>());
      if (it == metadata_.end()) Fail("a class that refers to metadata not read before it");
      node->info = it->second;
    } else {
      node->info = ClassInfoWithTypes();
      metadata_.emplace(node->id, node->info);
    }
    // Registered before its members are read, so a nested object with the same id fails. Building
    // waits until all records are read, so the half-filled node is not used meanwhile.
    Register(node->id, node);
    const ClassInfo& info = *node->info;
    for (std::size_t i = 0; i < info.members.size(); ++i) {
      node->values.push_back(MemberValue(info.types[i], info.primitives[i], depth + 1));
    }
    return node;
  }

  void ArrayRecord() {
    const std::int32_t id = Id();
    const std::size_t length = Count();
    // A run of nulls fills many items with a few bytes, so each array alone fitting the bytes left is not enough: many
    // such arrays would still grow with the square of the stream. Every item this store writes takes a byte.
    if (length > itemBudget_) Fail("more list items than the stream has bytes");
    itemBudget_ -= length;
    auto array = std::make_shared<ArrayNode>();
    array->items.reserve(length);
    while (array->items.size() < length) {
      const auto kind = static_cast<Record>(Byte());
      if (kind == Record::ObjectNullMultiple256 || kind == Record::ObjectNullMultiple) {
        const std::size_t nulls = kind == Record::ObjectNullMultiple256 ? Byte() : Count();
        // The bound keeps the array from growing past its length: with length 5 and 3 items read,
        // a run may hold 1 or 2 nulls.
        if (nulls == 0 || nulls > length - array->items.size()) Fail("a run of nulls past the end of its array");
        // New slots hold the variant's first alternative, monostate, which stands for null.
        array->items.resize(array->items.size() + nulls);
      } else {
        // Items start at depth 1 in every array, since arrays are top-level records and do not
        // nest while parsing.
        array->items.push_back(ValueRecord(kind, 1, true));
      }
    }
    Register(id, array);
  }

  // Primitive members have no record byte before them because the class already names their type;
  // the others start with one.
  Slot MemberValue(BinaryType type, Primitive primitive, int depth) {
    if (type == BinaryType::Primitive) return PrimitiveValue(primitive);
    const auto kind = static_cast<Record>(Byte());
    if (type == BinaryType::Object) return ValueRecord(kind, depth, true);
    // Strings and arrays are never written in place, only referred to.
    if (type == BinaryType::String && kind == Record::BinaryObjectString) return StoreValue(StringRecord());
    return ValueRecord(kind, depth, false);
  }

  // The value record of kind `kind`; `anyValue` allows the kinds of a member typed as any object.
  Slot ValueRecord(Record kind, int depth, bool anyValue) {
    // Library declarations may stand before a value, so they are taken in until the value's own
    // record comes.
    while (anyValue && kind == Record::BinaryLibrary) {
      Library();
      kind = static_cast<Record>(Byte());
    }
    switch (kind) {
      case Record::ObjectNull:
        return std::monostate{};
      case Record::MemberReference:
        return Reference{Id()};
      default:
        break;
    }
    if (anyValue) {
      switch (kind) {
        case Record::MemberPrimitiveTyped:
          return PrimitiveValue(static_cast<Primitive>(Byte()));
        case Record::BinaryObjectString:
          return StoreValue(StringRecord());
        case Record::ClassWithMembersAndTypes:
        case Record::ClassWithId:
          return ClassRecord(kind, depth);
        default:
          break;
      }
    }
    Fail("a record of kind " + std::to_string(static_cast<int>(kind)) + " where a value was expected");
  }

  StoreValue PrimitiveValue(Primitive type) {
    switch (type) {
      case Primitive::Boolean: {
        const std::uint8_t b = Byte();
        if (b > 1) Fail("a boolean that is neither 0 nor 1");
        return b == 1;
      }
      case Primitive::Int32:
        return Raw<std::int32_t>();
      case Primitive::Int64:
        return Raw<std::int64_t>();
      case Primitive::UInt64:
        return Raw<std::uint64_t>();
      case Primitive::Single:
        return Raw<float>();
      case Primitive::Double:
        return Raw<double>();
      case Primitive::TimeSpan:
        return TimeSpan{Raw<std::int64_t>()};
      case Primitive::DateTime: {
        const auto data = Raw<std::uint64_t>();
        // The top two bits hold the kind and the other 62 the ticks: 0x4000000000000005 is kind 1
        // with 5 ticks. Kind 3 is refused.
        const auto kind = static_cast<std::uint8_t>(data >> 62);
        const auto ticks = static_cast<std::int64_t>(data & ((std::uint64_t{1} << 62) - 1));
        if (kind > 2 || ticks > DateTime::kMaxTicks) Fail("a date outside the valid range");
        return DateTime{ticks, static_cast<DateTimeKind>(kind)};
      }
    }
    Fail("a primitive type outside the supported set");
  }

  // ---- Values ----
  StoreMap BuildMap(std::int32_t rootId) {
    const ClassNode& root = ClassOf(rootId);
    // The member names are compared before types[0] is read, so a class without members fails here
    // instead of being indexed.
    if (root.info->name != nrbf::kStoreClass || root.info->members != std::vector<std::string>{nrbf::kEntriesMember} ||
        root.info->types[0] != BinaryType::ObjectArray) {
      Fail("the root object is not a store's map");
    }
    const auto* entries = std::get_if<Reference>(&root.values[0]);
    if (entries == nullptr) Fail("the map has no entries array");
    const auto it = objects_.find(entries->id);
    const auto* array = it == objects_.end() ? nullptr : std::get_if<std::shared_ptr<ArrayNode>>(&it->second);
    if (array == nullptr) Fail("the map's entries are not an array");
    StoreMap map;
    for (const Slot& item : (*array)->items) {
      const ClassNode& entry = EntryOf(item);
      // Entry members are taken by position, which EntryOf has checked: 0 is the key, 1 the value.
      const StoreValue key = Build(entry.values[0], 1);
      if (!std::holds_alternative<std::string>(key.variant())) Fail("a map key that is not a text");
      const auto& name = std::get<std::string>(key.variant());
      if (map.Has(name)) Fail("the key \"" + name + "\" appears twice");
      map.Set(name, Build(entry.values[1], 1));
    }
    return map;
  }

  const ClassNode& ClassOf(std::int32_t id) const {
    const auto it = objects_.find(id);
    const auto* node = it == objects_.end() ? nullptr : std::get_if<std::shared_ptr<ClassNode>>(&it->second);
    if (node == nullptr) Fail("a reference to an object that is not a class");
    return **node;
  }

  // Accepts an entry in place or by reference; a null or scalar item leaves `entry` null and
  // fails. Member order is part of the check.
  const ClassNode& EntryOf(const Slot& item) const {
    const ClassNode* entry = nullptr;
    if (const auto* inPlace = std::get_if<std::shared_ptr<ClassNode>>(&item)) entry = inPlace->get();
    if (const auto* ref = std::get_if<Reference>(&item)) entry = &ClassOf(ref->id);
    const std::vector<std::string> members{nrbf::kKeyMember, nrbf::kValueMember};
    if (entry == nullptr || entry->info->name != nrbf::kEntryClass || entry->info->members != members) {
      Fail("a map entry that is not a key and a value");
    }
    return *entry;
  }

  // Turns a parsed slot into a value; an empty slot becomes a null. Depth is checked again here
  // because parsing counts only in-place nesting, while a chain of lists linked by references
  // shows its depth only now.
  StoreValue Build(const Slot& slot, int depth) {
    if (depth > kMaxDepth) Fail("values nested too deeply");
    if (const auto* value = std::get_if<StoreValue>(&slot)) return *value;
    if (const auto* ref = std::get_if<Reference>(&slot)) return BuildObject(ref->id, depth);
    if (const auto* node = std::get_if<std::shared_ptr<ClassNode>>(&slot)) return BuildClass(**node, depth);
    return StoreValue();
  }

  StoreValue BuildObject(std::int32_t id, int depth) {
    // An object reached twice is built once, and later references get a copy of the first result.
    if (const auto done = built_.find(id); done != built_.end()) return done->second;
    const auto it = objects_.find(id);
    if (it == objects_.end()) Fail("a reference to a missing object");
    if (const auto* text = std::get_if<std::string>(&it->second)) {
      // Texts are written in place; one text shared by many references could multiply into a huge value.
      if (!referencedTexts_.insert(id).second) Fail("a text referred to more than once");
      return *text;
    }
    if (const auto* node = std::get_if<std::shared_ptr<ClassNode>>(&it->second)) return BuildClass(**node, depth);
    // building_ holds the ids on the path from the map down to here, so meeting one again means a
    // cycle: list 7 with an item that refers to 7 fails when that item is built.
    if (!building_.insert(id).second) Fail("a list that contains itself");
    auto list = std::make_shared<StoreList>();
    for (const Slot& item : std::get<std::shared_ptr<ArrayNode>>(it->second)->items) {
      list->push_back(Build(item, depth + 1));
    }
    building_.erase(id);
    StoreValue value(std::shared_ptr<const StoreList>(std::move(list)));
    built_.emplace(id, value);
    return value;
  }

  StoreValue BuildClass(const ClassNode& node, int depth) {
    if (const auto done = built_.find(node.id); done != built_.end()) return done->second;
    const ClassInfo& info = *node.info;
    // An enumeration is told from a record only by its shape: one primitive member named value__.
    if (info.members.size() == 1 && info.members[0] == nrbf::kEnumMember && info.types[0] == BinaryType::Primitive) {
      if (info.primitives[0] != Primitive::Int32) Fail("an enumeration member that is not an Int32");
      // The Int32 check above lets both std::get calls succeed, as PrimitiveValue has then left a
      // StoreValue holding an std::int32_t.
      return StoreEnum{info.name, std::get<std::int32_t>(std::get<StoreValue>(node.values[0]).variant())};
    }
    if (!building_.insert(node.id).second) Fail("a record that contains itself");
    std::vector<std::pair<std::string, StoreValue>> fields;
    for (std::size_t i = 0; i < info.members.size(); ++i) {
      fields.emplace_back(info.members[i], Build(node.values[i], depth + 1));
    }
    building_.erase(node.id);
    StoreValue value = MakeStoreRecord(info.name, std::move(fields));
    // From here on a sibling's reference to this record is answered from built_ and not taken for
    // a cycle.
    built_.emplace(node.id, value);
    return value;
  }

  ByteView bytes_;
  // Items that arrays may still claim, counted over the whole stream.
  std::size_t itemBudget_;
  std::size_t pos_ = 0;
  std::unordered_set<std::int32_t> libraries_;
  // Everything read with an id; class nodes are shared with the slots that hold them in place.
  std::unordered_map<std::int32_t, Object> objects_;
  // Layouts by the id of the object that first carried them.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> metadata_;
  std::unordered_map<std::int32_t, StoreValue> built_;
  std::unordered_set<std::int32_t> building_;
  std::unordered_set<std::int32_t> referencedTexts_;
};

}  // namespace

StoreMap DeserializeStoreMap(ByteView bytes) { return StreamReader(bytes).Read(); }

}  // namespace tessarel
