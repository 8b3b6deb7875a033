// Services: the back ends that register with a module (analytics back ends, remote-value providers, store services).
#pragma once

#include "core/modules/start_up.h"
#include "core/singletons/lazy_instance.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Base of a back end owned by the module `TModule`. `TService` is the concrete service, made on first use of
/// Instance(). The start-up is a module's without configuration or network checks: "Initializing...", the concrete
/// OnInitialize(setResult), then "Status: <result>. It took <seconds> seconds." The logger takes the owning module's
/// configured levels.
template <class TService, class TModule>
class Service : public StartUp {
 public:
  static TService& Instance() { return LazyInstance<TService>::Get(); }
  static TModule& Module() { return TModule::Instance(); }
  static auto* ModuleConfig() { return TModule::Config(); }

  double Duration() const { return InitializationDuration(); }

  /// The service's load-time hook: hands the instance to its module.
  static void LoadHook() { static_cast<Service&>(Instance()).RegisterToModule(); }

 protected:
  Service() : StartUp(Shape::Service, std::string(detail::SimpleTypeName<TService>())) {}

  /// Hands this instance to the owning module's registration.
  virtual void RegisterToModule() = 0;

  LogFlags InitialLogFlags() override { return TModule::ConfiguredLogFlags(); }
};

}  // namespace tessarel
