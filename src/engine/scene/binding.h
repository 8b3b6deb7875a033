// An operation bound in a template: "when this button is pressed, call Open(2) on the Door's component", or
// "when the trap snaps, call StartMove([0, 120], 0.5) on the latch".
#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

struct Binding {
  Ref<Object> target;
  const OperationInfo* operation = nullptr;
  /// In the order of the operation's parameters.
  std::vector<Argument> arguments;

  /// Calls the operation if its target still exists. An exception is logged, never thrown.
  void Invoke() const;
};

/// Bindings called together, in the order they were written.
struct Bindings {
  std::vector<Binding> list;
  void Invoke() const;
  bool Empty() const { return list.empty(); }
  void Add(Binding binding) { list.push_back(std::move(binding)); }

  /// Counts how often a template has written this list; references resolved later belong only to the last writing.
  unsigned writings = 0;
};

}  // namespace tessarel
