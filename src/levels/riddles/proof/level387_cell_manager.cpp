// Keys and doors: each key is carried out of its pocket to a door handle. Key 0 opens at handle 2 and key 1 at handle
// 0; the level is won with the second door open. A key over a wrong handle fails once, until it tries another one.
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/scene/node.h"
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

// Drag events only set a flag per key; while it is set, each frame compares that key's position
// with the handles. A match hides the key, starts a door's chain and records the handle, while a
// wrong handle can fail the level. OnStart sizes the lists this relies on, so it has to run before
// the first drag event.
class Level387CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level387CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("Keys", &Level387CellManager::Keys);
    type.Field("KeyPocket", &Level387CellManager::KeyPocket);
    type.Field("Doors", &Level387CellManager::Doors);
    type.Field("DoorHandles", &Level387CellManager::DoorHandles);
    type.Field("Suspects", &Level387CellManager::Suspects);
    type.Operation("KeyDragBegin", &Level387CellManager::KeyDragBegin);
    type.Operation("KeyDragEnd", &Level387CellManager::KeyDragEnd);
  }

  // A pocket that is still a child of its key would travel with it, so the first drag hands it to
  // the key's parent. Later drags find it there and leave it alone.
  void KeyDragBegin(int keyIndex) {
    auto* dragged = Entry(IsKeyDragged, keyIndex, *this, "IsKeyDragged");
    if (!dragged) return;
    dragged->set = true;
    Node* key = Keys[static_cast<std::size_t>(keyIndex)].Get();
    auto* pocketRef = Entry(KeyPocket, keyIndex, *this, "KeyPocket");
    Node* pocket = pocketRef ? pocketRef->Get() : nullptr;
    if (!key || !pocket || pocket->parent() != key) return;
    pocket->SetParent(key->parent());
    if (Node* first = Keys.front().Get()) pocket->SetSiblingIndex(first->SiblingIndex());
  }
  void KeyDragEnd(int keyIndex) {
    if (auto* dragged = Entry(IsKeyDragged, keyIndex, *this, "IsKeyDragged")) dragged->set = false;
  }

  std::vector<Ref<Node>> Keys, KeyPocket, Doors, DoorHandles, Suspects;
  std::vector<Flag> IsKeyDragged;
  std::vector<float> TargetRadius;
  std::vector<int> lastTriedDoor;
  std::vector<int> openDoorIndexes;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    TargetRadius.clear();
    // A handle 80 high gets a radius of 40; an empty entry gets 0, so that radii and handles keep
    // the same indexes.
    for (auto& handle : DoorHandles) TargetRadius.push_back(handle ? handle->Size().y / 2 : 0);
    IsKeyDragged.assign(Keys.size(), Flag{});
    lastTriedDoor.assign(Keys.size(), -1);
  }
  void OnUpdate() override {
    // The flag is read again before each handle, because a key that opens a door clears it and
    // must not be tried on the rest.
    for (std::size_t k = 0; k < Keys.size(); ++k)
      for (std::size_t j = 0; j < DoorHandles.size() && IsKeyDragged[k].set; ++j) TryHandle(k, j);
  }

 private:
  void TryHandle(std::size_t k, std::size_t j) {
    Node* key = Keys[k].Get();
    Node* handle = DoorHandles[j].Get();
    if (!key || !handle) return;
    if (glm::distance(glm::vec2(key->localPosition()), glm::vec2(handle->localPosition())) > TargetRadius[j]) return;
    const int door = static_cast<int>(j);
    if ((k == 0 && j == 2) || (k == 1 && j == 0)) {
      key->SetActive(false);
      IsKeyDragged[k].set = false;
      // The door is picked by the key's index, but the handle's index is recorded: key 0 starts
      // Doors[0] and stores 2, and key 1 over handle 2 then does nothing.
      if (auto* opened = Entry(Doors, static_cast<int>(k), *this, "Doors")) StartChain(opened->Get());
      openDoorIndexes.push_back(door);
      if (openDoorIndexes.size() == 2) ReportLevelWon(*this);
    } else if (std::find(openDoorIndexes.begin(), openDoorIndexes.end(), door) == openDoorIndexes.end() &&
               door != lastTriedDoor[k]) {
      // Without this the level would fail again in each frame the key stays over the handle.
      lastTriedDoor[k] = door;
      ReportLevelFailed(*this);
    }
  }
};
TESSAREL_REGISTER(Level387CellManager);

}  // namespace tessarel
