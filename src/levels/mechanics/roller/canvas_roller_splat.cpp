/*
 * Rolls a chosen roller along a chain of road images, one swipe per road, and empties each image
 * as the roller passes. The level and the roller each have a state machine. The level starts a
 * roller coroutine and then polls currentRollerState in OnUpdate to learn when it has finished:
 * InPosition ends a move, RollEnding ends a roll. A selection leads to the first road's start,
 * each correct swipe leads to a roll, and the last road leads to FinishRoad. Roller calls made in
 * an unsuitable state are ignored, so the order of state changes matters.
 */
#include "levels/mechanics/roller/canvas_roller_splat.h"

#include <cmath>
#include <numeric>
#include <utility>

#include "app/input/swipe_listener.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/input/input_system.h"
#include "engine/motion/scene/transition.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"

namespace tessarel {

using RollerState = RollerController::RollerState;
using GameState = CanvasRollerSplatCellManager::CanvasRollGameState;

// The roller -------------------------------------------------------------------------------------------------------

void RollerController::Describe(Type<RollerController>& type) {
  type.Field("isRotated", &RollerController::isRotated);
  type.Field("audioPlayer", &RollerController::audioPlayer);
  type.Field("clipEndingTimeInSeconds", &RollerController::clipEndingTimeInSeconds);
}

void RollerController::OnStart() {
  const glm::vec2 size = node().Size();
  width = size.x;
  height = size.y;
}

// With turn false the present rotation is left alone and angle is not used.
void RollerController::Place(glm::vec2 position, float angle, bool turn) {
  node().SetLocalPosition({position, 0});
  if (turn) node().SetLocalEulerAngles({0, 0, angle});
}

void RollerController::Roll(const SegmentProperties& segment, float duration) {
  // A roll can start only from a finished move; in other states the call does nothing.
  if (currentRollerState == RollerState::InPosition) Run(RollCoroutine(segment, duration));
}

void RollerController::TakePosition(const SegmentProperties& segment, float duration) {
  // RollEnding is accepted because the level may send the roller to the next road while
  // RollCoroutine is still emptying the last one.
  if (currentRollerState == RollerState::None || currentRollerState == RollerState::RollEnding)
    Run(MoveTo(segment.startPoint, segment.angle, duration));
}

void RollerController::FakeTakePosition(const SegmentProperties& segment, float duration) {
  // Only an idle roller may make the trip. The level sets the state back to None afterwards so
  // that the roller can be picked again.
  if (currentRollerState == RollerState::None) Run(MoveAndReturn(segment.startPoint, segment.angle, duration));
}

void RollerController::StartPlayingAudio() {
  if (!audioPlayer) return;
  audioPlayer->SetLoop(true);
  audioPlayer->SetTime(0);
  audioPlayer->Play();
}

void RollerController::StopPlayingAudio() {
  if (!audioPlayer) return;
  // An ending time of 0 means the clip has no separate ending and is cut at once.
  if (clipEndingTimeInSeconds == 0) {
    audioPlayer->Stop();
  } else {
    // The clip plays out its ending.
    audioPlayer->SetLoop(false);
    audioPlayer->SetTime(clipEndingTimeInSeconds);
  }
}

Routine RollerController::MoveTo(glm::vec2 target, float angle, float duration) {
  currentRollerState = RollerState::MovingToNextPosition;
  // A plain difference, not the shortest way round: from 270 to 0 the roller turns by -270
  // degrees.
  const float turn = angle - currentAngle;
  const glm::vec2 start(node().localPosition());
  // A duration of 0 skips the loop, and with it the division, and the roller lands on the target
  // at once.
  for (float t = 0; t < duration;) {
    t += Clock().deltaTime;
    const float f = t / duration;
    Place(start + (target - start) * f, currentAngle + f * turn, isRotated);
    co_await NextFrame();
  }
  // The last pass can end beyond f = 1: with a duration of 0.5, t may go from 0.48 to 0.53, which
  // gives 1.06. This call sets the exact target and angle.
  Place(target, angle, isRotated);
  currentRollerState = RollerState::InPosition;
  // Stored only after the loop, because each pass interpolates from the old currentAngle.
  currentAngle = angle;
}

// The trip of a wrong roller: out to the road, a half-second stop, and back. The state stays
// MovingToNextPosition throughout, so InPosition here tells the level that the roller is home
// again. Unlike MoveTo, it turns the roller whatever isRotated says.
Routine RollerController::MoveAndReturn(glm::vec2 target, float angle, float duration) {
  const glm::vec2 start(node().localPosition());
  const float startAngle = currentAngle;
  currentRollerState = RollerState::MovingToNextPosition;
  const float turn = angle - startAngle;
  for (float t = 0; t < duration;) {
    t += Clock().deltaTime;
    const float f = t / duration;
    Place(start + (target - start) * f, startAngle + f * turn, true);
    co_await NextFrame();
  }
  Place(target, angle, true);
  currentAngle = angle;
  co_await Seconds(0.5f);
  for (float t = 0; t < duration;) {
    t += Clock().deltaTime;
    const float f = t / duration;
    Place(target + (start - target) * f, angle - f * turn, true);
    co_await NextFrame();
  }
  Place(start, startAngle, true);
  currentRollerState = RollerState::InPosition;
  currentAngle = startAngle;
  co_await NextFrame();
}

// The segment is taken by value because the level replaces currentSegmentProperties while this
// coroutine may still be running.
Routine RollerController::RollCoroutine(SegmentProperties segment, float duration) {
  currentRollerState = RollerState::Rolling;
  const glm::vec2 road = segment.endPoint - segment.startPoint;
  // Time grows with road length, so the speed is the same on all roads. A road of 300 against a
  // hidden image 600 high has scale 0.5, and with a duration of 2 it takes 1 s.
  const float total = segment.scale * duration;
  bool ended = false;
  const bool across = segment.direction == 'E' || segment.direction == 'W';
  // Half of the roller's extent along the road. On a horizontal road a turned roller lies with its
  // height along it, so height is used there; a height of 80 ends the roll 40 units before the end
  // point.
  const float window = across ? (isRotated ? height : width) / 2 : height / 2;
  StartPlayingAudio();
  for (float t = 0; t < total;) {
    t += Clock().deltaTime;
    // Once the end window is reached this coroutine no longer moves the roller, since MoveTo may
    // already be taking it to the next road.
    if (!ended) Place(segment.startPoint + road * (t / total), currentAngle, false);
    const glm::vec2 at(node().localPosition());
    const float left = across ? segment.endPoint.x - at.x : segment.endPoint.y - at.y;
    const float length = across ? road.x : road.y;
    // Both values carry the sign of the direction, so the quotient is a plain fraction: going west
    // over -400 with -100 left gives 0.25. A road without length counts as finished.
    const float remaining = length != 0 ? left / length : 0.0f;
    // The distance left is negative to the west and south, hence the absolute value.
    if (!ended && std::abs(left) <= window) {
      ended = true;
      // Announced before the loop ends, so the level can go on while the remaining passes update
      // the image and the sound.
      currentRollerState = RollerState::RollEnding;
    }
    if (segment.segmentImage) segment.segmentImage->SetFillAmount(remaining);
    co_await NextFrame();
  }
  // The passes above need not finish on exactly 0, so the image is emptied here.
  if (segment.segmentImage) segment.segmentImage->SetFillAmount(0);
  // One long frame can carry the roller past the end window: the roll still ends, or the level would wait for good.
  if (!ended) currentRollerState = RollerState::RollEnding;
  StopPlayingAudio();
}

TESSAREL_REGISTER(RollerController);

// The level --------------------------------------------------------------------------------------------------------

void CanvasRollerSplatCellManager::Describe(Type<CanvasRollerSplatCellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("segmentImages", &CanvasRollerSplatCellManager::segmentImages);
  type.Field("hiddenImage", &CanvasRollerSplatCellManager::hiddenImage);
  type.Field("rollerList", &CanvasRollerSplatCellManager::rollerList);
  type.Field("correctRollerId", &CanvasRollerSplatCellManager::correctRollerId);
  type.Field("takePositionAfterRoll", &CanvasRollerSplatCellManager::takePositionAfterRoll);
  type.Field("rollDuration", &CanvasRollerSplatCellManager::rollDuration);
  type.Field("takePositionDuration", &CanvasRollerSplatCellManager::takePositionDuration);
  type.Operation("SelectRoller", &CanvasRollerSplatCellManager::SelectRoller);
}

SegmentProperties CanvasRollerSplatCellManager::ExtractRoadProperties(int index, float parentHeight) const {
  SegmentProperties segment;
  segment.segmentId = index;
  // An index out of range or an empty slot yields a segment with only its id set, so its image
  // must be tested before use.
  if (index < 0 || index >= int(segmentImages.size()) || !segmentImages[std::size_t(index)]) return segment;
  ui::Image& image = *segmentImages[std::size_t(index)];
  segment.segmentImage = &image;
  const glm::vec2 size = image.node().Size();
  segment.width = size.x;
  segment.height = size.y;
  const glm::vec2 at(image.node().localPosition());
  const float w = size.x;
  const float h = size.y;
  // Guards the division below when the hidden image is missing or has no height.
  const float H = parentHeight != 0 ? parentHeight : 1.0f;
  const bool horizontal = image.fillMethod() == ui::ImageFillMethod::Horizontal;
  const FillOrigin origin = image.fillOrigin();
  // The road runs towards the fill origin, because a shrinking fill retreats to that side and so
  // follows the roller. An image centred at x = 100 and 400 wide, filled from the left, gives a
  // roll west from 300 to -100.
  if (horizontal && origin == FillOrigin::Left)
    segment = {index, &image, h, w, 'W', {at.x + w / 2, at.y}, {at.x - w / 2, at.y}, 270, w / H};
  else if (horizontal && origin == FillOrigin::Right)
    segment = {index, &image, h, w, 'E', {at.x - w / 2, at.y}, {at.x + w / 2, at.y}, 90, w / H};
  else if (!horizontal && origin == FillOrigin::Bottom)
    segment = {index, &image, h, w, 'S', {at.x, at.y + h / 2}, {at.x, at.y - h / 2}, 0, h / H};
  else if (!horizontal && origin == FillOrigin::Top)
    segment = {index, &image, h, w, 'N', {at.x, at.y - h / 2}, {at.x, at.y + h / 2}, 180, h / H};
  return segment;
}

void CanvasRollerSplatCellManager::OnStart() {
  BaseCellManager::OnStart();
  if (hiddenImage) {
    const glm::vec2 size = hiddenImage->node().Size();
    hiddenImageWidth = size.x;
    hiddenImageHeight = size.y;
  }
  currentSegmentIndex = 0;
  // Needs hiddenImageHeight from above, which sets the scale and so the roll time of the road.
  currentSegmentProperties = ExtractRoadProperties(0, hiddenImageHeight);
  currentCanvasRollGameState = GameState::None;
  methodTransitions.clear();
  for (auto* transition : node().GetAll<Transition>()) methodTransitions.emplace_back(transition);
  if (ShufflesRollers()) {
    Shuffle();
  } else {
    // Without a shuffle, roller 0 is selected straight away. This must come after the state and
    // the first segment are set, as SelectRoller uses both.
    randomizedRollerIds = {0};
    SelectRoller(0);
  }
}

// Deals the rollers over their own starting places. All places are read before any roller moves.
// If the ids come out as 2, 0, 1, roller 2 stands in place 0 and SelectRoller(0) picks it.
void CanvasRollerSplatCellManager::Shuffle() {
  std::vector<glm::vec2> slots;
  for (const auto& roller : rollerList) slots.emplace_back(roller ? glm::vec2(roller->localPosition()) : glm::vec2(0));
  randomizedRollerIds.resize(rollerList.size());
  std::iota(randomizedRollerIds.begin(), randomizedRollerIds.end(), 0);
  // A Fisher-Yates shuffle; the range includes i itself, so an id may also stay where it is.
  for (int i = int(randomizedRollerIds.size()) - 1; i >= 1; --i)
    std::swap(randomizedRollerIds[std::size_t(i)], randomizedRollerIds[std::size_t(GlobalRandom().Range(0, i + 1))]);
  for (std::size_t slot = 0; slot < slots.size(); ++slot)
    if (const auto& roller = rollerList[std::size_t(randomizedRollerIds[slot])])
      roller->SetLocalPosition({slots[slot], 0});
}

void CanvasRollerSplatCellManager::OnEnable() {
  BaseCellManager::OnEnable();
  auto& input = scene().System<InputSystem>();
  // The threshold belongs to the shared input system, so the old value is kept here for OnDisable
  // to put back.
  previousTapThreshold = input.fingers().tapThreshold();
  input.fingers().SetTapThreshold(1);
  input.onFingerSwipe.Add(this, &CanvasRollerSplatCellManager::OnFingerSwipe);
}

void CanvasRollerSplatCellManager::OnDisable() {
  BaseCellManager::OnDisable();
  auto& input = scene().System<InputSystem>();
  input.fingers().SetTapThreshold(previousTapThreshold);
  input.onFingerSwipe.Remove(this, &CanvasRollerSplatCellManager::OnFingerSwipe);
}

// The index names a place on the screen, not a roller; randomizedRollerIds translates it. A choice
// is refused while another roller is selected or the level is past None.
void CanvasRollerSplatCellManager::SelectRoller(int index) {
  if (selectedRoller || currentCanvasRollGameState != GameState::None) return;
  if (index < 0 || index >= int(randomizedRollerIds.size())) return;
  const int id = randomizedRollerIds[std::size_t(index)];
  if (id < 0 || id >= int(rollerList.size()) || !rollerList[std::size_t(id)]) return;
  selectedRoller = rollerList[std::size_t(id)];
  selectedRollPainterController = selectedRoller->Get<RollerController>();
  if (!selectedRollPainterController) return;
  if (id == correctRollerId) {
    currentCanvasRollGameState = GameState::CorrectSelection;
    selectedRollPainterController->TakePosition(currentSegmentProperties, 0.5f);
  } else {
    currentCanvasRollGameState = GameState::WrongSelection;
    selectedRollPainterController->FakeTakePosition(currentSegmentProperties, 0.5f);
  }
}

void CanvasRollerSplatCellManager::OnFingerSwipe(const Finger& finger) {
  if (currentCanvasRollGameState != GameState::WaitingSwipeInput || !selectedRollPainterController) return;
  const char letter = SwipeLetterOf(finger.position - finger.startPosition);
  // This letter counts as neither a right nor a wrong swipe, so the level just goes on waiting.
  if (letter == 'U') return;
  // A wrong direction does not change the state here, so the same road still waits for its swipe.
  if (letter != currentSegmentProperties.direction) {
    Failure();
    return;
  }
  // With takePositionAfterRoll the roller already stands at the road's start and rolls at once.
  // Otherwise it moves there first and OnUpdate starts the roll. On the first road the selection
  // has already brought it there, so TakePosition ignores the call and the next update finds
  // InPosition and rolls.
  if (takePositionAfterRoll) {
    currentCanvasRollGameState = GameState::Rolling;
    selectedRollPainterController->Roll(currentSegmentProperties, rollDuration);
  } else {
    currentCanvasRollGameState = GameState::TakingPosition;
    selectedRollPainterController->TakePosition(currentSegmentProperties, takePositionDuration);
  }
}

bool CanvasRollerSplatCellManager::SelectedIs(RollerState state) const {
  return selectedRollPainterController && selectedRollPainterController->currentRollerState == state;
}

// Advances at most one state per frame. Where SelectedIs has returned true the roller is not null,
// which is why the cases use it without a further test.
void CanvasRollerSplatCellManager::OnUpdate() {
  RollerController* roller = selectedRollPainterController.Get();
  switch (currentCanvasRollGameState) {
    case GameState::WrongSelection:
      if (!SelectedIs(RollerState::InPosition)) break;
      currentCanvasRollGameState = GameState::Failure;
      // Resetting the roller and clearing the selection lets SelectRoller accept a new choice,
      // this roller included, once the state is None again.
      roller->currentRollerState = RollerState::None;
      selectedRoller = nullptr;
      selectedRollPainterController = nullptr;
      break;
    case GameState::CorrectSelection:
      if (SelectedIs(RollerState::InPosition)) currentCanvasRollGameState = GameState::WaitingSwipeInput;
      break;
    case GameState::TakingPosition:
      if (!SelectedIs(RollerState::InPosition)) break;
      if (takePositionAfterRoll) {
        currentCanvasRollGameState = GameState::WaitingSwipeInput;
      } else {
        currentCanvasRollGameState = GameState::Rolling;
        roller->Roll(currentSegmentProperties, rollDuration);
      }
      break;
    case GameState::Rolling:
      if (!SelectedIs(RollerState::RollEnding)) break;
      // The cast comes before the subtraction so that an empty list gives -1 instead of wrapping.
      // With 3 images, index 2 is the last road; with none, the level succeeds here.
      if (currentSegmentIndex >= int(segmentImages.size()) - 1) {
        currentCanvasRollGameState = GameState::Success;
        break;
      }
      // The index moves on first, so the move below or the next swipe already uses the new road.
      currentSegmentProperties = ExtractRoadProperties(++currentSegmentIndex, hiddenImageHeight);
      if (takePositionAfterRoll) {
        currentCanvasRollGameState = GameState::TakingPosition;
        roller->TakePosition(currentSegmentProperties, takePositionDuration);
      } else {
        currentCanvasRollGameState = GameState::WaitingSwipeInput;
      }
      break;
    case GameState::Failure:
      Failure();
      currentCanvasRollGameState = GameState::None;
      break;
    case GameState::Success:
      FinishRoad();
      // Finalized has no case of its own, so the ending runs once and later frames do nothing.
      currentCanvasRollGameState = GameState::Finalized;
      break;
    default:
      break;
  }
}

void CanvasRollerSplatCellManager::FinishRoad() {
  // These are the transitions on the level's own node, collected in OnStart; success is reported
  // without waiting for them to finish.
  for (const auto& transition : methodTransitions)
    if (transition) transition->Start();
  ReportSuccess();
}

TESSAREL_REGISTER(CanvasRollerSplatCellManager);

}  // namespace tessarel
