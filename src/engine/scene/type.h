// Run-time descriptions of game types: their simple names, the fields a template may set and the operations it may
// bind.
//
// A type describes itself once, in its own file:
//
//   static void Describe(Type<Level112CellManager>& type) {
//     type.Base<BaseCellManager>();
//     type.Field("bullAnimator", &Level112CellManager::bullAnimator);
//     type.Operation("Charge", &Level112CellManager::Charge);
//   }
//   TESSAREL_COMPONENT(Level112CellManager);
//
// Templates, configuration assets and remote keys all read fields through these descriptions.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/object.h"
#include "engine/templates/data.h"

namespace tessarel {

class Node;
class Component;
template <class T>
class Type;

/// What a field reader may ask of the template being built.
class BuildContext {
 public:
  virtual ~BuildContext() = default;
  /// Runs `step` once the whole tree exists; references between nodes are resolved then.
  virtual void Defer(std::function<void()> step) = 0;
  /// The node at a path relative to the template's root ("Bull", "Bull/Horn"; "." is the node being built). Throws
  /// DataError.
  virtual Node& FindNode(const Data& path) = 0;
  /// The node whose component or field is being read.
  virtual Node& CurrentNode() = 0;
  /// Folder of the file being read, for pictures and sounds named relative to it.
  virtual const std::string& Folder() const = 0;
  /// Keeps storage alive until the build ends: a field written twice hands over its first values, which references
  /// still waiting to be resolved point into.
  virtual void Retire(std::shared_ptr<void> storage) = 0;
};

/// Reads one field kind from Data. Specialised in engine/scene/fields.h.
template <class T, class = void>
struct FieldReader;

/// Where a copied object's references should point: the copy of what they referred to inside the copied subtree, or
/// what they referred to before when it lies outside.
using CloneMap = std::function<Object*(Object*)>;

/// Copies one field kind from an original to its copy. References are redirected through the map; everything else is
/// assigned. Specialised in engine/scene/fields.h.
template <class T, class = void>
struct FieldCopier {
  static void Copy(const T& from, T& to, const CloneMap&) {
    if constexpr (std::is_copy_assignable_v<T>) to = from;
  }
};

/// One argument an operation is bound with: none, a flag, a number, a text, an object or a vector (2-D vectors keep
/// z 0).
using Argument = std::variant<std::monostate, bool, int, float, std::string, Ref<Node>, glm::vec3>;

enum class ArgumentKind { None, Bool, Int, Float, Text, Object, Vector };

struct FieldOptions {
  /// The remote-configuration key of the field; empty when it has none.
  std::string remoteKey;
  /// Shown on debug pages and in error messages.
  std::string description;
};

struct FieldInfo {
  std::string name;
  FieldOptions options;
  std::function<void(Object&, const Data&, BuildContext*)> read;
  std::function<void(const Object& from, Object& to, const CloneMap& map)> copy;
};

struct OperationInfo {
  std::string name;
  /// The kinds of its parameters, in order; empty when it takes none.
  std::vector<ArgumentKind> parameters;
  /// Calls it with the arguments in the order of its parameters; a missing or mismatched one reads as the
  /// parameter's zero (false, 0, an empty text, no object).
  std::function<void(Object&, const std::vector<Argument>&)> call;
};

/// The description of one type.
class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  /// Makes a new component of this type; empty for abstract types and for types that are not components.
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  /// Looks the name up here and then in the bases.
  const FieldInfo* FindField(std::string_view fieldName) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;
  std::vector<std::string> FieldNames() const;
  std::vector<std::string> OperationNames() const;
  bool IsA(const TypeInfo& other) const;
};

/// Every registered type, by simple name.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();
  void Add(const TypeInfo& type);
  const TypeInfo* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  std::vector<const TypeInfo*> types_;  // in the order they were registered
  /// The same types by name: templates look a type up for every key of every node they build.
  std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> byName_;
};

namespace detail {

/// The simple name of T, without namespaces or template arguments, from the compiler's own spelling.
template <class T>
std::string_view SimpleTypeName() {
  std::string_view pretty = __PRETTY_FUNCTION__;
  const auto start = pretty.find("T = ") + 4;
  auto end = pretty.find_first_of(";]", start);
  std::string_view full = pretty.substr(start, end - start);
  if (const auto angle = full.find('<'); angle != std::string_view::npos) full = full.substr(0, angle);
  if (const auto colon = full.rfind("::"); colon != std::string_view::npos) full = full.substr(colon + 2);
  return full;
}

template <class B>
B DescribedBase(void (*)(Type<B>&));

template <class T>
concept DescribesItself = requires(Type<T>& type) {
  static_cast<void (*)(Type<T>&)>(&T::Describe);
};

template <class T>
concept InheritsDescription = !DescribesItself<T> && requires {
  &T::Describe;
};

}  // namespace detail

/// The one description of T, built on first use.
template <class T>
const TypeInfo& TypeOf();

/// The builder passed to T::Describe.
template <class T>
class Type {
 public:
  explicit Type(TypeInfo& info) : info_(info) {}

  /// Inherits the fields and operations of a base class.
  template <class B>
  Type& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = &TypeOf<B>();
    return *this;
  }

  template <class C, class F>
  Type& Field(std::string name, F C::*member, FieldOptions options = {}) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back({std::move(name), std::move(options),
                            [member](Object& self, const Data& data, BuildContext* context) {
                              FieldReader<F>::Read(data, static_cast<C&>(self).*member, context);
                            },
                            [member](const Object& from, Object& to, const CloneMap& map) {
                              FieldCopier<F>::Copy(static_cast<const C&>(from).*member, static_cast<C&>(to).*member,
                                                   map);
                            }});
    return *this;
  }

  template <class C, class... A>
  Type& Operation(std::string name, void (C::*method)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    OperationInfo op{std::move(name), {KindOf<std::remove_cvref_t<A>>()...}, {}};
    op.call = [method](Object& self, const std::vector<Argument>& arguments) {
      Invoke(static_cast<C&>(self), method, arguments, std::index_sequence_for<A...>{});
    };
    info_.operations.push_back(std::move(op));
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  template <class P>
  static constexpr ArgumentKind KindOf() {
    if constexpr (std::is_same_v<P, bool>)
      return ArgumentKind::Bool;
    else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>)
      return ArgumentKind::Int;
    else if constexpr (std::is_floating_point_v<P>)
      return ArgumentKind::Float;
    else if constexpr (std::is_same_v<P, std::string>)
      return ArgumentKind::Text;
    else if constexpr (std::is_same_v<P, glm::vec2> || std::is_same_v<P, glm::vec3>)
      return ArgumentKind::Vector;
    else
      return ArgumentKind::Object;
  }

  template <class C, class... A, std::size_t... I>
  static void Invoke(C& self, void (C::*method)(A...), const std::vector<Argument>& arguments,
                     std::index_sequence<I...>);

  TypeInfo& info_;
};

/// Registers T by its simple name, so that templates can name it. Place once, in T's own source file.
#define TESSAREL_REGISTER(T) \
  static const bool tessarelRegistered##T = (::tessarel::TypeRegistry::Instance().Add(::tessarel::TypeOf<T>()), true)

}  // namespace tessarel
