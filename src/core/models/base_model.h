// Reactive models: a screen's data as named observable values.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/model_value.h"
#include "core/reactive/subject.h"
#include "core/runtime/callback.h"

namespace tessarel {

/// A table of named values that reach their subscribers only while the model is bound.
///
/// A derived model sets every key it exposes in Initialize(), which Create() runs once after construction, so all keys
/// exist before anyone subscribes. While bound, each recorded callback is attached to its key's value: it is called
/// with (true, current value) when attached and with (false, value) at each change. While unbound values change
/// silently; the next Bind() calls every recorded callback once with (true, latest value). Keys are never removed and
/// keep the order in which they were first set. Misuse (an unknown key, an empty callback) is logged to the engine's
/// error log and changes nothing. Main thread only.
class BaseModel {
 public:
  using ModelCallback = Callback<bool, const ModelValue&>;

  virtual ~BaseModel() = default;
  BaseModel(const BaseModel&) = delete;
  BaseModel& operator=(const BaseModel&) = delete;

  /// Makes a model and runs its Initialize().
  template <class M>
  static std::unique_ptr<M> Create() {
    static_assert(std::is_base_of_v<BaseModel, M>);
    auto model = std::unique_ptr<M>(new M());
    static_cast<BaseModel&>(*model).Initialize();
    return model;
  }

  /// A known key: the value changes (notifying only when it differs). A new key: added, nobody notified.
  void Set(std::string_view key, ModelValue value);
  /// The current value; an unknown key throws std::out_of_range.
  const ModelValue& Get(std::string_view key) const;
  /// The current value as T (see ModelValue::As).
  template <class T>
  T Get(std::string_view key) const {
    return Get(key).As<T>();
  }
  bool Has(std::string_view key) const { return Find(key) != nullptr; }

  /// Records `callback` for `key` and, while bound, attaches it at once. The same callback may be recorded twice.
  void Subscribe(std::string_view key, ModelCallback callback);
  /// Takes back the earliest recording of `callback` for `key`.
  void Unsubscribe(std::string_view key, const ModelCallback& callback);

  void Bind();
  void Unbind();
  bool isBound() const { return isBound_; }

 protected:
  BaseModel() = default;
  /// Sets the model's keys; empty here.
  virtual void Initialize() {}

 private:
  struct Binding {
    ModelCallback callback;
    Subscription attached;  // active while the model is bound
  };
  struct ReactiveMember {
    explicit ReactiveMember(ModelValue value) : member(std::move(value)) {}
    Subject<ModelValue> member;
    std::vector<Binding> bindings;
  };

  ReactiveMember* Find(std::string_view key) const;
  static void Attach(ReactiveMember& entry, std::size_t index);

  bool isBound_ = false;
  std::vector<std::pair<std::string, std::unique_ptr<ReactiveMember>>> cache_;
};

}  // namespace tessarel
