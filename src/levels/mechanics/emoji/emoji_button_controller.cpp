/*
 * Animates one button's ring and line for the board and passes pointer events back through two
 * callbacks. SetIsActive starts a filling or an emptying routine; both move the same clock `t` and
 * share `handle`, so starting one stops the other. SetLine aims and stretches the line, and the
 * emptying routine shrinks it. Fail runs outside `handle`, so a highlight change does not cut its
 * colour blend short.
 */
#include "levels/mechanics/emoji/emoji_button_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/ui/ui_extensions.h"
#include "device/audio/audio_manager.h"
#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"

namespace tessarel {

void EmojiButtonController::Describe(Type<EmojiButtonController>& type) {
  using C = EmojiButtonController;
  type.Field("highlightActivationDuration", &C::highlightActivationDuration);
  type.Field("lineThickness", &C::lineThickness);
  type.Field("highlight", &C::highlight);
  type.Field("emojiIcon", &C::emojiIcon);
  type.Field("leftPivot", &C::leftPivot);
  type.Field("rightPivot", &C::rightPivot);
  type.Field("lineObject", &C::lineObject);
  type.Field("lineObjectImage", &C::lineObjectImage);
  type.Field("IsRightAligned", &C::IsRightAligned);
  type.Field("buttonRect", &C::buttonRect);
  type.Field("activeColor", &C::activeColor);
  type.Field("failColor", &C::failColor);
  // Must match where the line hangs in the stored scene, since SetLine moves it to another parent
  // only when this flag changes. With true, the line has to start out under the line pivot.
  type.Field("isFinalLineSet", &C::isFinalLineSet);
}

void EmojiButtonController::OnCreate() { Initialize(); }

void EmojiButtonController::Initialize() {
  if (highlight) {
    highlight->SetFillAmount(0);
    // The ring fills from the edge that faces the other column.
    highlight->SetFillOrigin(IsRightAligned ? FillOrigin::Left : FillOrigin::Right);
  }
  if (lineObject) {
    lineObject->SetLocalPosition({0, 0, 0});
    lineObject->SetSize({0, kLineThickness});
  }
  SetIsInWarningState(false);
}

void EmojiButtonController::OnPointerDownListener() {
  if (OnPointerDownEvent) OnPointerDownEvent();
}

void EmojiButtonController::OnPointerEnterListener() {
  if (OnPointerEnterEvent) OnPointerEnterEvent();
}

void EmojiButtonController::OnPointerDown(const PointerEvent&) { OnPointerDownListener(); }
void EmojiButtonController::OnPointerEnter(const PointerEvent&) { OnPointerEnterListener(); }

void EmojiButtonController::SetIsActive(bool active) {
  if (active == _isActive) return;
  // The flag changes even while the node is inactive in the hierarchy; no routine starts then and
  // the ring keeps its last fill.
  _isActive = active;
  if (active)
    Activate();
  else
    Deactivate();
}

void EmojiButtonController::Activate() {
  handle.Stop();
  if (!node().IsActiveInHierarchy()) return;
  handle = Run(ActivateRoutine(0.2f));
  if (emojiIcon) Run(UIExtensions::ScalePulse(emojiIcon->node(), {1, 1, 1}, 0.2f, 1.1f));
  if (auto* audio = AudioManager::Instance()) audio->PlaySfx("Pop");
}

void EmojiButtonController::Deactivate() {
  handle.Stop();
  if (!node().IsActiveInHierarchy()) return;
  handle = Run(DeactivateRoutine(0.2f));
}

void EmojiButtonController::SetIsInWarningState(bool warning) {
  const Color colour = warning ? failColor : activeColor;
  if (lineObjectImage) lineObjectImage->SetColor(colour);
  if (highlight) highlight->SetColor(colour);
}

float EmojiButtonController::LineWidth() const { return lineObject ? lineObject->Size().x : 0; }

void EmojiButtonController::SetLineWidth(float width) {
  if (lineObject) lineObject->SetSize({width, kLineThickness});
}

void EmojiButtonController::ResetLine() { SetLineWidth(0); }

void EmojiButtonController::SetLine(glm::vec2 endPosition, bool isFinal) {
  if (!lineObject) return;
  if (isFinal != isFinalLineSet) {
    isFinalLineSet = isFinal;
    Node* parent = isFinal ? LinePivot() : &node();
    if (parent) {
      lineObject->SetParent(parent, false);
      lineObject->SetAsFirstSibling();
      // The length and angle below are measured from the parent's position, so the line's own
      // origin has to sit on it.
      lineObject->SetLocalPosition({0, 0, 0});
    }
  }
  const Node* parent = lineObject->parent();
  const glm::vec3 from = parent ? parent->WorldPosition() : lineObject->WorldPosition();
  const glm::vec2 d = endPosition - glm::vec2(from);
  const float scale = node().LossyScale().x;
  // The distance is in world units but the size is local, so the scale is divided out: 300 units
  // at scale 1.5 give a width of 200.
  SetLineWidth(scale != 0 ? glm::length(d) / scale : 0);
  // atan2 gives the same angle as the arctangent with the half turn for a leftward line, and 0 (not NaN) when the
  // end lies on the start.
  const float degrees = glm::degrees(std::atan2(d.y, d.x));
  lineObject->SetWorldRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

void EmojiButtonController::Fail(float delay) {
  if (node().IsActiveInHierarchy()) Run(FailRoutine(delay));
}

Routine EmojiButtonController::ActivateRoutine(float duration) {
  while (true) {
    // `t` goes on from where an interrupted emptying left it: from 0.1 the ring is already half
    // full and needs 0.1 s more.
    t += Clock().deltaTime;
    lerp = std::min(t / duration, 1.0f);
    if (highlight) highlight->SetFillAmount(lerp);
    if (lerp >= 1) co_return;
    co_await NextFrame();
  }
}

Routine EmojiButtonController::DeactivateRoutine(float duration) {
  // Read once before the loop, because SetLineWidth overwrites the size; reading it back each
  // frame would multiply the shrinking factors together.
  const float width = LineWidth();
  while (true) {
    t -= Clock().deltaTime;
    lerp = std::max(t / duration, 0.0f);
    if (highlight) highlight->SetFillAmount(lerp);
    SetLineWidth(width * lerp);
    if (lerp <= 0) co_return;
    co_await NextFrame();
  }
}

Routine EmojiButtonController::FailRoutine(float duration) {
  float elapsed = 0;
  while (true) {
    elapsed += Clock().deltaTime;
    // A zero or negative duration counts as finished, so the first pass paints the full warning
    // colour and ends.
    const float fraction = duration > 0 ? elapsed / duration : 1;
    const Color colour = Lerp(activeColor, failColor, std::clamp(fraction, 0.0f, 1.0f));
    if (highlight) highlight->SetColor(colour);
    if (lineObjectImage) lineObjectImage->SetColor(colour);
    if (fraction >= 1) co_return;
    co_await NextFrame();
  }
}

TESSAREL_REGISTER(EmojiButtonController);

}  // namespace tessarel
