// Module debug pages: every module's builder of the rows a developer panel shows for it.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/logging/logger.h"
#include "core/modules/debug_page.h"
#include "core/singletons/lazy_instance.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/routine.h"
#include "engine/scene/type.h"

namespace tessarel {

/// The level names of a set of log levels, "Info | Error"; "None" for none.
std::string LogFlagsText(LogFlags flags);

namespace debug_detail {

template <class T>
inline constexpr bool kPlainValue =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string>;

template <class T>
concept DebugShown = kPlainValue<T> || NamedEnum<T> || std::is_same_v<T, LogFlags>;
template <class T>
concept DebugEdited = kPlainValue<T> || NamedEnum<T>;

template <DebugShown T>
DebugValue ToValue(const T& value) {
  if constexpr (kPlainValue<T>) {
    return value;
  } else if constexpr (NamedEnum<T>) {
    return EnumName(value);
  } else {
    return LogFlagsText(value);
  }
}

/// The edited value as T; none when it is of another kind (or names no member).
template <DebugEdited T>
std::optional<T> FromValue(const DebugValue& value) {
  if constexpr (kPlainValue<T>) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    return std::nullopt;
  } else {
    if (const auto* text = std::get_if<std::string>(&value)) return ParseEnum<T>(*text);
    return std::nullopt;
  }
}

}  // namespace debug_detail

/// What every module's builder shares: the delayed start, the page and the row adders.
///
/// The game starts each builder from its module's load-time hook: Initialize() queues a routine on the main-thread
/// dispatcher that only marks the builder initialised 5 s of real time later; it builds no rows. Rows are described
/// only when a developer panel asks for the page (BuildPage): the adders then put them on it. At any other time the
/// adders do nothing.
class ModuleDebuggerBase {
 public:
  virtual ~ModuleDebuggerBase() = default;
  ModuleDebuggerBase(const ModuleDebuggerBase&) = delete;
  ModuleDebuggerBase& operator=(const ModuleDebuggerBase&) = delete;

  /// Builders whose Initialize() has run, in that order. They live for the whole process. Main thread only, as
  /// Initialize() is.
  static std::span<ModuleDebuggerBase* const> Started();

  /// Queues the delayed start when the builder is not initialised yet.
  void Initialize();
  /// The delayed start has run.
  bool initialized() const { return initialized_; }

  /// The module's type name, the page's title.
  virtual std::string ModuleName() const = 0;

  /// Describes the page afresh: the standard rows, then the module's own.
  const DebugPage& BuildPage();
  const DebugPage& page() const { return page_; }

  /// Describes a page that has been built afresh (a module whose own rows follow its state calls it); nothing before
  /// the first BuildPage().
  void RefreshOptionalContainer();
  /// Folds the module's own rows away, or back.
  void CollapseOptions();

 protected:
  static constexpr std::int32_t kStandardPriority = std::numeric_limits<std::int32_t>::min();

  ModuleDebuggerBase() = default;

  virtual void InitializeRequiredParameters() = 0;
  virtual void InitializeOptionalParameters() = 0;

  template <debug_detail::DebugShown T>
  void AddRequiredView(std::string name, std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, std::int32_t sortPriority) {
    AddView<T>(DebugRow::Group::Required, std::move(name), std::move(getter), std::move(setter), sortPriority);
  }
  template <debug_detail::DebugShown T>
  void AddOptionalView(std::string name, std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, std::int32_t sortPriority) {
    AddView<T>(DebugRow::Group::Optional, std::move(name), std::move(getter), std::move(setter), sortPriority);
  }
  void AddRequiredButton(std::string name, std::function<void()> callback, std::int32_t sortPriority);
  void AddOptionalButton(std::string name, std::function<void()> callback, std::int32_t sortPriority);

 private:
  template <class T>
  void AddView(DebugRow::Group group, std::string name, std::function<T()> getter, std::function<void(T)> setter,
               std::int32_t sortPriority) {
    if (!describing_ || !getter) return;
    DebugRow row{std::move(name), group, [getter] { return debug_detail::ToValue<T>(getter()); }, {}, {}, sortPriority};
    if constexpr (debug_detail::DebugEdited<T>) {
      if (setter) {
        row.set = [setter](const DebugValue& value) {
          if (auto typed = debug_detail::FromValue<T>(value)) setter(*typed);
        };
      }
    }
    page_.Add(std::move(row));
  }
  void AddButton(DebugRow::Group group, std::string name, std::function<void()> callback, std::int32_t sortPriority);
  Routine InitializeInternal();

  bool initialized_ = false;
  bool describing_ = false;
  DebugPage page_;
};

/// The debug-page builder of `TModule` (configured by `TModuleConfig`); `TModuleDebugger` is the concrete builder,
/// made with its default constructor on first use of Instance() and kept for the whole process. The standard rows:
/// "Enabled", "Ready", "State", "LogFlags", the button "Initialize" (only when the module does not start by itself),
/// "InitializationDuration", and the optional button "CollapseOptions". The concrete builder adds its own in
/// InitializeOptionalParameters().
template <class TModuleDebugger, class TModule, class TModuleConfig>
class ModuleDebugger : public ModuleDebuggerBase {
 public:
  static TModuleDebugger& Instance() { return LazyInstance<TModuleDebugger>::Get(); }
  static TModule& Module() { return TModule::Instance(); }
  static TModuleConfig* ModuleConfig() { return TModule::Config(); }

  std::string ModuleName() const override { return std::string(detail::SimpleTypeName<TModule>()); }

 protected:
  void InitializeRequiredParameters() override {
    const std::int32_t m = kStandardPriority;
    AddRequiredView<bool>(
        "Enabled", [] { return ModuleConfig() && ModuleConfig()->Enabled(); }, {}, m);
    AddRequiredView<bool>(
        "Ready", [] { return Module().Ready(); }, {}, m + 1);
    AddRequiredView<std::string>(
        "State", [] { return EnumName(Module().State().Value()); }, {}, m + 2);
    AddRequiredView<LogFlags>(
        "LogFlags", [] { return ModuleConfig() ? ModuleConfig()->LogFlags() : LogFlags::None; }, {}, m + 3);
    if (!ModuleConfig() || !ModuleConfig()->AutoInitialize) {
      AddRequiredButton(
          "Initialize", [] { Module().Initialize(); }, m + 4);
    }
    AddRequiredView<double>(
        "InitializationDuration", [] { return Module().InitializationDuration(); }, {}, m + 5);
    AddOptionalButton(
        "CollapseOptions", [this] { CollapseOptions(); }, 0);
  }
};

}  // namespace tessarel
