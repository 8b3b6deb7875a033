// One picture button of an emoji matching board: its highlight ring, its emoji and the line that links it across.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/input/pointer.h"
#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace tessarel {

namespace ui {
class Image;
}

/// A button of one column. A press and a finger coming over it (while touching) are handed to the board through
/// `OnPointerDownEvent` and `OnPointerEnterEvent`. Highlighted (`IsActive`), its ring fills in 0.2 s, its emoji pulses
/// and "Pop" plays; un-highlighted, the ring empties and its line shrinks away in 0.2 s. The line is a rectangle drawn
/// from its pivot along its width, 12 units thick: a finished link hangs it on `LinePivot`, the edge that faces the
/// other column; while the finger drags it hangs on the button itself.
///
///   EmojiButtonController: {highlight: Ring, emojiIcon: Icon, leftPivot: LeftPivot, rightPivot: RightPivot,
///                           lineObject: Line, lineObjectImage: Line, IsRightAligned: false}
class EmojiButtonController final : public Component, public PointerDownHandler, public PointerEnterHandler {
 public:
  static void Describe(Type<EmojiButtonController>& type);

  static constexpr float kLineThickness = 12;

  float highlightActivationDuration = 0;
  int lineThickness = 0;
  Ref<ui::Image> highlight;
  Ref<ui::Image> emojiIcon;
  Ref<Node> leftPivot;
  Ref<Node> rightPivot;
  Ref<Node> lineObject;
  Ref<ui::Image> lineObjectImage;
  bool IsRightAligned = false;
  Ref<Node> buttonRect;
  Color activeColor{0, 1, 0, 1};
  Color failColor{1, 0, 0, 1};
  /// Elapsed highlight time, shared by the filling and the emptying so that an interrupted one goes on from there.
  float t = 0;
  float lerp = 0;
  bool isFinalLineSet = true;
  RoutineHandle handle;

  std::function<void()> OnPointerDownEvent;
  std::function<void()> OnPointerEnterEvent;

  void OnPointerDownListener();
  void OnPointerEnterListener();

  bool IsActive() const { return _isActive; }
  /// A change highlights (Activate) or un-highlights (Deactivate); setting the same value does nothing.
  void SetIsActive(bool active);
  /// Red (true) or the normal colour (false) for ring and line, at once.
  void SetIsInWarningState(bool warning);

  /// Hides the line (width 0).
  void ResetLine();
  /// Stretches the line from its parent to `endPosition` (a world point); `isFinal` hangs it on the line pivot.
  void SetLine(glm::vec2 endPosition, bool isFinal);
  /// Blends ring and line to the warning colour over `delay` seconds.
  void Fail(float delay);

  /// The edge that faces the other column: the left one for a right-column button.
  Node* LinePivot() const { return IsRightAligned ? leftPivot.Get() : rightPivot.Get(); }
  float LineWidth() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;

 protected:
  void OnCreate() override;

 private:
  void Initialize();
  void Activate();
  void Deactivate();
  void SetLineWidth(float width);
  Routine ActivateRoutine(float duration);
  Routine DeactivateRoutine(float duration);
  Routine FailRoutine(float duration);

  bool _isActive = false;
};

}  // namespace tessarel
