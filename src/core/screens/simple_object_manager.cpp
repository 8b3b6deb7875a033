/*
 * Turns a template into a node adopted under the parent and destroys it again, logging a broken
 * template or a null instance.
 */
#include "core/logging/extensions.h"
#include "core/screens/object_manager.h"
#include "engine/templates/data.h"

namespace tessarel {

Node* SimpleObjectManager::SpawnNode(const UiTemplate& source, Node& uiRoot) {
  try {
    return &uiRoot.Adopt(source.Instantiate(uiRoot.scene()));
  } catch (const DataError& error) {
    Extensions::Error(*this, error.what());
    return nullptr;
  }
}

void SimpleObjectManager::Dispose(Object* instance) {
  if (!instance) {
    Extensions::Error(*this, "Object reference is not set to an instance of an object: instance is null");
    return;
  }
  // An object that is neither a component nor a node matches no cast and is left alone.
  if (auto* component = dynamic_cast<Component*>(instance)) {
    component->node().Destroy();
  } else if (auto* node = dynamic_cast<Node*>(instance)) {
    node->Destroy();
  }
}

}  // namespace tessarel
