// How mounted screens are made and destroyed: the strategy the mount manager copies templates with.
#pragma once

#include "core/screens/ui_loader.h"
#include "engine/scene/node.h"

namespace tessarel {

/// Makes copies of screen templates under a parent and destroys them again.
class IObjectManager {
 public:
  virtual ~IObjectManager() = default;

  /// A new copy of `source` under `uiRoot`, as its T component; null when no copy was made or it carries no T (a
  /// copy without a T is destroyed again).
  template <class T>
  T* Spawn(const UiTemplate& source, Node& uiRoot) {
    Node* copy = SpawnNode(source, uiRoot);
    if (!copy) return nullptr;
    if (T* found = copy->Get<T>()) return found;
    copy->Destroy();
    return nullptr;
  }
  /// Destroys a mounted copy (a component together with its whole node), at the end of the frame.
  virtual void Dispose(Object* instance) = 0;

 protected:
  /// The copy's root node, adopted under `uiRoot`; null when none was made.
  virtual Node* SpawnNode(const UiTemplate& source, Node& uiRoot) = 0;
};

/// Copies a template with the template library, as the last child of the parent with the template's own local
/// placement. A template stored active is active under an active parent at once, so its creation hooks run inside
/// Spawn. A broken template is reported to the log and gives no copy.
class SimpleObjectManager final : public IObjectManager {
 public:
  void Dispose(Object* instance) override;

 protected:
  Node* SpawnNode(const UiTemplate& source, Node& uiRoot) override;
};

}  // namespace tessarel
