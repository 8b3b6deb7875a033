#include "engine/scene/binding.h"

#include "engine/scene/call.h"

namespace tessarel {

void Binding::Invoke() const {
  Object* object = target.Get();
  if (!object || !operation) return;
  SafeCall(operation->name, [&] { operation->call(*object, arguments); });
}

void Bindings::Invoke() const {
  // A call may rebind or destroy what is bound here; work from a copy.
  const auto snapshot = list;
  for (const auto& binding : snapshot) binding.Invoke();
}

}  // namespace tessarel
