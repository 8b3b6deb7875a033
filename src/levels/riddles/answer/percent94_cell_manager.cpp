// Question 94: answer boxes with ratios. The level has no judging of its own: its answer buttons count the step or
// fail through the level contract.
#include <string>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

// Overrides no base method, so steps and failures run as BaseCellManager has them; the class adds
// just the references, times and template name that Describe registers.
class Percent94CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Percent94CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTransition", &Percent94CellManager::finalTransition);
    type.Field("finalTransitionStartTime", &Percent94CellManager::finalTransitionStartTime);
    type.Field("finalTransitionEndTime", &Percent94CellManager::finalTransitionEndTime);
    type.Field("answerPrefab", &Percent94CellManager::answerPrefab);
    type.Field("answersPanel", &Percent94CellManager::answersPanel);
    type.Field("horizontalTop", &Percent94CellManager::horizontalTop);
    type.Field("verticalCenter", &Percent94CellManager::verticalCenter);
    type.Field("horizontalBottom", &Percent94CellManager::horizontalBottom);
    type.Field("questionText", &Percent94CellManager::questionText);
    type.Field("questionImage", &Percent94CellManager::questionImage);
    type.Field("panelButton", &Percent94CellManager::panelButton);
  }

  Ref<Node> finalTransition;
  float finalTransitionStartTime = 3;
  float finalTransitionEndTime = 3;
  TemplateName answerPrefab;
  Ref<Node> answersPanel;
  Ref<Node> horizontalTop, verticalCenter, horizontalBottom;
  Ref<ui::Label> questionText;
  Ref<ui::Image> questionImage;
  Ref<Node> panelButton;
};
TESSAREL_REGISTER(Percent94CellManager);

/// One answer box of question 94: its ratio and answer labels, its transition and a cover stretched over it one frame
/// after it starts.
class AnswerBox94Controls final : public Component {
 public:
  static void Describe(Type<AnswerBox94Controls>& type) {
    type.Field("ratioText", &AnswerBox94Controls::ratioText);
    type.Field("answerText", &AnswerBox94Controls::answerText);
    // The registered name is a string of its own: respelling it here alone would lose the match
    // with templates that carry this spelling.
    type.Field("transtion", &AnswerBox94Controls::transtion);
    type.Field("shield", &AnswerBox94Controls::shield);
  }

  Node* GetTransition() const { return transtion.Get(); }
  // Each label is set on its own, so a box with just one of them still shows that one.
  void SetUITexts(const std::string& ratio, const std::string& answer) {
    if (auto* label = ratioText.Get()) label->SetText(ratio);
    if (auto* label = answerText.Get()) label->SetText(answer);
  }
  // An empty result can mean a box without an answer label as well as a label with no text.
  std::string GetAnswerText() const { return answerText ? answerText->text() : std::string(); }

  Ref<ui::Label> ratioText, answerText;
  Ref<Node> transtion;
  Ref<Node> shield;

 protected:
  // Run for the level, so a box whose level is left during the one-frame wait is not touched
  // afterwards.
  void OnStart() override { RunForLevel(*this, StretchShield()); }

 private:
  // The cover is looked up after the wait, not before it, so one that is gone by then is skipped.
  Routine StretchShield() {
    co_await NextFrame();
    if (Node* cover = shield.Get()) {
      // With the anchors at the parent's opposite corners, the size is the parent's plus the
      // delta. A zero delta therefore matches it exactly: a 300 by 80 parent gives a 300 by 80
      // cover.
      cover->SetAnchors({0, 0}, {1, 1});
      cover->SetSizeDelta({0, 0});
    }
  }
};
TESSAREL_REGISTER(AnswerBox94Controls);

}  // namespace tessarel
