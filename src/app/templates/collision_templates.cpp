// The levels that collision listeners drive: touch a target, drop a piece, and the illusion that also takes a number.
#include <algorithm>

#include <fmt/format.h>

#include "app/templates/drag_target_collision_cell_manager.h"
#include "core/logging/extensions.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/type_of.h"

namespace tessarel {
namespace {

/// The collision rule: while the count is short a contact counts one step (the level says what a pair of objects
/// does); once it is full the level closes, and from then on contacts are refused. `count` moves the level's count on.
template <class OnPair, class Count, class OnFull>
void CountContact(const BaseCellManager& level, const Finale& finale, Nodes objects, OnPair onPair, Count count,
                  OnFull onFull) {
  if (finale.Begun()) return;
  if (!level.IsCountFull()) {
    if (objects.size() == 2 && objects[0] && objects[1]) onPair(*objects[0], *objects[1]);
    count();
  }
  if (level.IsCountFull()) onFull();
}

void LogPair(const Component& level, const Node& player, const Node& target) {
  Extensions::Debug(level, fmt::format("Player: {} Target: {}", player.name(), target.name()));
}

}  // namespace

/// Touch the targets: each contact makes the listener's object inert and plays its transitions; the level closes
/// 1 s after the last, with the effected object's transitions, and is won `finalTransitionTime` later.
class CollisionInputCellManager final : public BaseCellManager {
 public:
  static void Describe(Type<CollisionInputCellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("effectedObject", &CollisionInputCellManager::effectedObject);
    type.Field("finalTransitionTime", &CollisionInputCellManager::finalTransitionTime);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountContact(
        *this, finale_, objects,
        [this](Node& player, Node& target) {
          LogPair(*this, player, target);
          MakeInert(player);
          StartFirstChainUnder(&player);
        },
        [this] { SetStepSize(stepSize() + 1); },
        [this] { finale_.Play(*this, 1, effectedObject, finalTransitionTime); });
  }

  Ref<Node> effectedObject;
  float finalTransitionTime = 3;

 private:
  Finale finale_;
};
TESSAREL_REGISTER(CollisionInputCellManager);

void DragTargetCollisionCellManager::Describe(Type<DragTargetCollisionCellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("finalTranstionStartTime", &DragTargetCollisionCellManager::finalTranstionStartTime);
  type.Field("finalTranstionEndTime", &DragTargetCollisionCellManager::finalTranstionEndTime);
  type.Field("effectedObject", &DragTargetCollisionCellManager::effectedObject);
  type.Field("dropSfxSource", &DragTargetCollisionCellManager::dropSfxSource);
}

void DragTargetCollisionCellManager::NextStepWithInteraction(Nodes objects) {
  CountContact(
      *this, finale_, objects,
      [this](Node&, Node& target) {
        if (auto* sound = dropSfxSource.Get()) sound->Play();
        MakeInert(target);
        StartFirstChainUnder(&target);
      },
      [this] { SetStepSize(stepSize() + 1); },
      [this] { finale_.Play(*this, finalTranstionStartTime, effectedObject, finalTranstionEndTime); });
}
TESSAREL_REGISTER(DragTargetCollisionCellManager);

/// The optical illusion: the player drags the proofs into place, and types the number the picture hides. A contact of
/// two objects counts one step and marks its pre-step done; the right number closes the level only once every
/// pre-step is done, and otherwise plays the prompt to show the proofs first. A wrong number fails.
class IllusionCellManager final : public BaseCellManager {
 public:
  static void Describe(Type<IllusionCellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("answer", &IllusionCellManager::answer);
    type.Field("finalTranstionStartTime", &IllusionCellManager::finalTranstionStartTime);
    type.Field("finalTranstionEndTime", &IllusionCellManager::finalTranstionEndTime);
    type.Field("effectedObject", &IllusionCellManager::effectedObject);
    type.Field("showYourProofTransitions", &IllusionCellManager::showYourProofTransitions);
    type.Field("preSteps", &IllusionCellManager::preSteps);
  }

  void NextStepWithInteraction(Nodes objects) override {
    if (objects.size() != 2) return;
    const int step = stepSize();
    CountContact(
        *this, finale_, objects,
        [this, step](Node& player, Node& target) {
          LogPair(*this, player, target);
          MakeInert(player);
          StartFirstChainUnder(&player);
          if (Flag* done = Entry(preSteps, step, *this, "preSteps")) done->set = true;
        },
        [this] { SetStepSize(stepSize() + 1); }, [this] { Close(); });
  }

  void NextStepWithValues(Values values) override {
    if (finale_.Begun()) return;
    int typed = -1;
    if (!TryGetInputValue(typed, values)) return;
    if (typed != answer) {
      ReportLevelFailed(*this);
    } else if (AllProofsShown() || !showYourProofTransitions) {
      Close();
    } else {
      StartChain(showYourProofTransitions.Get());
    }
  }

  int answer = 0;
  float finalTranstionStartTime = 1;
  float finalTranstionEndTime = 1;
  Ref<Node> effectedObject;
  Ref<Node> showYourProofTransitions;
  std::vector<Flag> preSteps;

 private:
  void Close() { finale_.Play(*this, finalTranstionStartTime, effectedObject, finalTranstionEndTime); }
  bool AllProofsShown() const {
    return std::all_of(preSteps.begin(), preSteps.end(), [](Flag done) { return done.set; });
  }
  Finale finale_;
};
TESSAREL_REGISTER(IllusionCellManager);

}  // namespace tessarel
