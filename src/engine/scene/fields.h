// How field values are read from template data. A component's Describe may use any of these kinds; add a specialisation
// of FieldReader beside a new kind to make it readable too.
#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/scene/binding.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/node.h"
#include "engine/scene/type.h"

namespace tessarel {

namespace detail {
BuildContext& RequireContext(BuildContext* context, const Data& data);
float ReadComponent(const Data& data, std::size_t index, std::size_t count);
}  // namespace detail

template <>
struct FieldReader<bool> {
  static void Read(const Data& data, bool& out, BuildContext*) { out = data.AsBool(); }
};

template <class T>
struct FieldReader<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Data& data, T& out, BuildContext*) { out = static_cast<T>(data.AsInt()); }
};

template <class T>
struct FieldReader<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Data& data, T& out, BuildContext*) { out = static_cast<T>(data.AsDouble()); }
};

template <>
struct FieldReader<std::string> {
  static void Read(const Data& data, std::string& out, BuildContext*);
};

/// A vector is a list of numbers ([x, y]) or one number for every component.
template <int N>
struct FieldReader<glm::vec<N, float, glm::defaultp>> {
  static void Read(const Data& data, glm::vec<N, float, glm::defaultp>& out, BuildContext*) {
    for (int i = 0; i < N; ++i) out[i] = detail::ReadComponent(data, std::size_t(i), std::size_t(N));
  }
};

/// "#RRGGBB", "#RRGGBBAA" or a list of 3 or 4 numbers in 0..1.
template <>
struct FieldReader<Color> {
  static void Read(const Data& data, Color& out, BuildContext*);
};

template <NamedEnum E>
struct FieldReader<E> {
  static void Read(const Data& data, E& out, BuildContext*) {
    if (auto value = ParseEnum<E>(data.Text())) {
      out = *value;
      return;
    }
    throw DataError(data.place(), "'" + data.Text() + "' is not one of its values",
                    NearestName(data.Text(), EnumNameList<E>()));
  }
};

template <class T>
struct FieldReader<std::vector<T>> {
  static void Read(const Data& data, std::vector<T>& out, BuildContext* context) {
    if (!data.IsList()) throw DataError(data.place(), "expected a list");
    if (context && !out.empty()) context->Retire(std::make_shared<std::vector<T>>(std::move(out)));
    out = std::vector<T>(data.Items().size());
    for (std::size_t i = 0; i < data.Items().size(); ++i) FieldReader<T>::Read(data.Items()[i], out[i], context);
  }
};

template <class T>
struct FieldReader<std::optional<T>> {
  static void Read(const Data& data, std::optional<T>& out, BuildContext* context) {
    if (data.IsNull()) {
      out.reset();
      return;
    }
    T value{};
    FieldReader<T>::Read(data, value, context);
    out = std::move(value);
  }
};

/// A node by path from the template's root, resolved once the whole tree is built.
template <>
struct FieldReader<Ref<Node>> {
  static void Read(const Data& data, Ref<Node>& out, BuildContext* context);
};

/// A component of type T on the node at a path (the first one, as the node lists them).
template <class T>
requires std::is_base_of_v<Component, T>
struct FieldReader<Ref<T>> {
  static void Read(const Data& data, Ref<T>& out, BuildContext* context) {
    auto& build = detail::RequireContext(context, data);
    build.Defer([&build, data, &out] {
      Node& node = build.FindNode(data);
      T* found = node.Get<T>();
      if (!found) throw DataError(data.place(), "'" + node.name() + "' has no " + std::string(TypeOf<T>().name));
      out = found;
    });
  }
};

/// The fields of a plain value record (not a scene object), for records that templates write as maps:
///
///   struct Answer {
///     int answer1 = 0, answer2 = 0;
///     static void Describe(Record<Answer>& record) { record.Field("answer1", &Answer::answer1).Field(...); }
///   };
template <class T>
class Record {
 public:
  template <class F>
  Record& Field(std::string name, F T::*member) {
    fields_.push_back({std::move(name), [member](T& self, const Data& data, BuildContext* context) {
                         FieldReader<F>::Read(data, self.*member, context);
                       }});
    return *this;
  }

  void Read(const Data& data, T& out, BuildContext* context) const {
    if (!data.IsMap()) throw DataError(data.place(), "expected a map of fields");
    for (const auto& [name, value] : data.Entries()) {
      const auto it =
          std::find_if(fields_.begin(), fields_.end(), [&key = name](const auto& f) { return f.name == key; });
      if (it == fields_.end()) {
        std::vector<std::string> names;
        for (const auto& f : fields_) names.push_back(f.name);
        throw DataError(value.place(), "no field '" + name + "'", NearestName(name, names));
      }
      it->read(out, value, context);
    }
  }

 private:
  struct Entry {
    std::string name;
    std::function<void(T&, const Data&, BuildContext*)> read;
  };
  std::vector<Entry> fields_;
};

template <class T>
concept DescribedRecord = !std::is_base_of_v<Object, T> && requires(Record<T> & record) {
  T::Describe(record);
};

template <DescribedRecord T>
struct FieldReader<T> {
  static void Read(const Data& data, T& out, BuildContext* context) {
    static const Record<T> record = [] {
      Record<T> r;
      T::Describe(r);
      return r;
    }();
    record.Read(data, out, context);
  }
};

template <class T>
requires std::is_base_of_v<Object, T>
struct FieldCopier<Ref<T>> {
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
    to = static_cast<T*>(from ? map(from.Get()) : nullptr);
  }
};

template <class T>
struct FieldCopier<std::vector<T>> {
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) FieldCopier<T>::Copy(from[i], to[i], map);
  }
};

template <class T>
struct FieldCopier<std::optional<T>> {
  static void Copy(const std::optional<T>& from, std::optional<T>& to, const CloneMap& map) {
    if (!from) {
      to.reset();
      return;
    }
    if (!to) to.emplace();
    FieldCopier<T>::Copy(*from, *to, map);
  }
};

template <>
struct FieldCopier<Bindings> {
  static void Copy(const Bindings& from, Bindings& to, const CloneMap& map);
};

/// Bindings: `Open`, `{call: Open, on: Door, arg: 2}`, `{call: StartMove, on: Pin, args: [[0, 120], 0.5]}` (one
/// argument per parameter, in order), or a list of these.
template <>
struct FieldReader<Bindings> {
  static void Read(const Data& data, Bindings& out, BuildContext* context);
};

}  // namespace tessarel
