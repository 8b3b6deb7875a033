// Question 63, of the tilt family: the answer is to lay the phone on its side.
#include <cstdint>

#include "engine/motion/scene/transition.h"
#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// The phone is not read for a second after the level opens; then laying it on either side starts the transitions
/// and wins a second later, after which the transitions play again every second while the level stays on screen.
class Level63CellManager final : public tilt::ResetOnStart {
 public:
  enum class Level63GameState : std::int32_t { None = 0, Starting = 1, ReadRotation = 2, Success = 3, Finalized = 4 };

  static void Describe(Type<Level63CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("TransitionContainer", &Level63CellManager::TransitionContainer);
  }

  Ref<Node> TransitionContainer;
  Ref<Transition> transitions;
  float timer = 0;
  Level63GameState currentGameState = Level63GameState::None;

 protected:
  void OnStart() override {
    tilt::ResetOnStart::OnStart();
    currentGameState = Level63GameState::None;
    transitions = TransitionContainer ? TransitionContainer->Get<Transition>() : nullptr;
  }

  void OnUpdate() override {
    using State = Level63GameState;
    switch (currentGameState) {
      case State::None:
        timer = 1;
        currentGameState = State::Starting;
        break;
      case State::Starting:
        if ((timer -= Clock().deltaTime) < 0) currentGameState = State::ReadRotation;
        break;
      case State::ReadRotation:
        if (!GyroUtility::IsRolledLeft(0) && !GyroUtility::IsRolledRight(0)) break;
        currentGameState = State::Success;
        tilt::StartSet(transitions);
        timer = 1;
        break;
      case State::Success:
        if ((timer -= Clock().deltaTime) >= 0) break;
        currentGameState = State::Finalized;
        ReportSuccess();
        break;
      case State::Finalized:
        if ((timer -= Clock().deltaTime) >= 0) break;
        timer = 1;
        tilt::StartSet(transitions);
        break;
    }
  }
};
TESSAREL_REGISTER(Level63CellManager);

}  // namespace tessarel
