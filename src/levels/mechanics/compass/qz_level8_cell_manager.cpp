// Story chapter 8, the lighthouse: the door opens to a four-digit code dialled on a compass. Each digit is a button
// round the dial; pressed, the needle swings the shorter way round to that button and the digit is written down.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/motion/scene/transition.h"
#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/label.h"

namespace tessarel {

enum class QzCell8CompassState { None = 0, CompassMoving = 1, EvaluatingEntry = 2, Finalized = 3 };

/// Buttons are heard only while the needle rests (`None`): not while it turns, not in the half second after a wrong
/// code, and never again after the right one. Four digits equal to "6284" win; any other four fail and the written
/// code is wiped half a second later, so the player may dial again. The identity and compass panels each open with
/// their first transition component and close with their second.
class QzLevel8CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<QzLevel8CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("Compass", &QzLevel8CellManager::Compass);
    type.Field("CompassButtons", &QzLevel8CellManager::CompassButtons);
    type.Field("PasswordText", &QzLevel8CellManager::PasswordText);
    type.Field("SecondPanel", &QzLevel8CellManager::SecondPanel);
    type.Field("ThirdPanel", &QzLevel8CellManager::ThirdPanel);
    type.Field("spinSpeed", &QzLevel8CellManager::spinSpeed);
    type.Field("isFinalized", &QzLevel8CellManager::isFinalized);
    type.Operation("OnButtonClicked", &QzLevel8CellManager::OnButtonClicked);
    type.Operation("IdentityClicked", &QzLevel8CellManager::IdentityClicked);
    type.Operation("MinimizeSecondPanel", &QzLevel8CellManager::MinimizeSecondPanel);
    type.Operation("CompassClicked", &QzLevel8CellManager::CompassClicked);
    type.Operation("MinimizeThirdPanel", &QzLevel8CellManager::MinimizeThirdPanel);
  }

  static constexpr const char* kAnswer = "6284";

  /// Degrees from the x axis to vec2 - vec1, in (-180, 180]: negative below vec1; 0 for two points that coincide.
  static float AngleBetweenVector2(glm::vec2 vec1, glm::vec2 vec2) {
    const glm::vec2 difference = vec2 - vec1;
    const glm::vec2 axis{1, 0};
    const float lengths = glm::length(difference) * glm::length(axis);
    if (lengths < 1e-15f) return 0;
    const float cosine = std::clamp(glm::dot(difference, axis) / lengths, -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * 57.29578f;
    return vec2.y < vec1.y ? -degrees : degrees;
  }

  void OnButtonClicked(int buttonIndex) {
    if (CurrentCellState != QzCell8CompassState::None) return;
    Ref<Node>* button = Entry(CompassButtons, buttonIndex, *this, "CompassButtons");
    if (!button || !*button) return;
    if (auto* transition = (*button)->Get<Transition>()) transition->StartTransition();
    Run(MoveCompass(buttonIndex, **button));
  }

  void IdentityClicked() { StartAt(SecondPanelTransitions, 0, "SecondPanelTransitions"); }
  void MinimizeSecondPanel() { StartAt(SecondPanelTransitions, 1, "SecondPanelTransitions"); }
  void CompassClicked() { StartAt(ThirdPanelTransitions, 0, "ThirdPanelTransitions"); }
  /// A first press throws away a code half dialled; with nothing written (or the door open) it closes the panel.
  void MinimizeThirdPanel() {
    if (Password().empty() || isFinalized)
      StartAt(ThirdPanelTransitions, 1, "ThirdPanelTransitions");
    else
      SetPassword("");
  }

  Ref<Node> Compass;
  std::vector<Ref<Node>> CompassButtons;
  Ref<ui::Label> PasswordText;
  Ref<Node> SecondPanel;
  Ref<Node> ThirdPanel;
  float TargetCompassAngle = 0;
  float CurrentCompassAngle = 0;
  float spinSpeed = 100;
  QzCell8CompassState CurrentCellState = QzCell8CompassState::None;
  std::vector<Ref<Transition>> SecondPanelTransitions;
  std::vector<Ref<Transition>> ThirdPanelTransitions;
  bool isFinalized = false;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    SecondPanelTransitions = TransitionsOf(SecondPanel);
    ThirdPanelTransitions = TransitionsOf(ThirdPanel);
  }

 private:
  static std::vector<Ref<Transition>> TransitionsOf(const Ref<Node>& panel) {
    std::vector<Ref<Transition>> found;
    if (panel)
      for (Transition* transition : panel->GetAll<Transition>()) found.emplace_back(transition);
    return found;
  }

  void StartAt(std::vector<Ref<Transition>>& transitions, int index, const char* field) {
    Ref<Transition>* transition = Entry(transitions, index, *this, field);
    if (transition && *transition) (*transition)->Start();
  }

  std::string Password() const { return PasswordText ? PasswordText->text() : std::string(); }
  void SetPassword(std::string text) {
    if (PasswordText) PasswordText->SetText(std::move(text));
  }

  /// How far the needle still has to go, the shorter way round: (-180, 180], positive when it must turn down.
  float Delta() const {
    float value = CurrentCompassAngle - TargetCompassAngle;
    value -= 360 * std::floor(value / 360);
    value = std::clamp(value, 0.0f, 360.0f);
    return value > 180 ? value - 360 : value;
  }

  void SetNeedle(float degrees) {
    if (!Compass) return;
    glm::vec3 euler = Compass->localEulerAngles();
    euler.z = degrees;
    Compass->SetLocalEulerAngles(euler);
  }

  Routine MoveCompass(int digit, Node& button) {
    CurrentCellState = QzCell8CompassState::CompassMoving;
    const glm::vec3 place = button.localPosition();
    TargetCompassAngle = AngleBetweenVector2({0, 0}, {place.x, place.y}) - 90;
    if (TargetCompassAngle < 0) TargetCompassAngle += 360;
    float delta = Delta();
    float minDelta = std::abs(delta);
    while (std::abs(delta) >= 1 && std::abs(delta) <= minDelta) {
      minDelta = std::abs(delta);
      const float step = spinSpeed * Clock().deltaTime;
      CurrentCompassAngle += delta > 0 ? -step : step;
      if (CurrentCompassAngle < 0) CurrentCompassAngle += 360;
      if (CurrentCompassAngle > 360) CurrentCompassAngle -= 360;
      delta = Delta();
      SetNeedle(CurrentCompassAngle);
      co_await NextFrame{};
    }
    SetNeedle(TargetCompassAngle);
    SetPassword(Password() + std::to_string(digit));
    if (Password().size() < 4) {
      CurrentCellState = QzCell8CompassState::None;
      co_return;
    }
    CurrentCellState = QzCell8CompassState::EvaluatingEntry;
    if (Password() == kAnswer) {
      ReportSuccess();
      CurrentCellState = QzCell8CompassState::Finalized;
      co_return;
    }
    ReportFailure();
    co_await Seconds(0.5);
    SetPassword("");
    CurrentCellState = QzCell8CompassState::None;
  }
};
TESSAREL_REGISTER(QzLevel8CellManager);

}  // namespace tessarel
