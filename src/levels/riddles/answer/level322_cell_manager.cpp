// Question 322: a six-digit code entered on buttons.
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Each digit fills the next of six places (the empty mark goes, the digit shows). The sixth digit compares the code,
/// as text, with `finalAnswer`: equal counts a step (the base's win); different fails and empties the places 0.5 s
/// later. Reset (with the transitions chosen by SetResetIndex) empties them at once. A template with fewer than six
/// places, or a reset index with no transitions, is an authoring slip: that call is ignored and nothing changes.
class Level322CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level322CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("resetTransitions", &Level322CellManager::resetTransitions);
    type.Field("finalAnswer", &Level322CellManager::finalAnswer);
    type.Field("passwordImages", &Level322CellManager::passwordImages);
    type.Field("passwordTexts", &Level322CellManager::passwordTexts);
    type.Operation("SetPassword", &Level322CellManager::SetPassword);
    type.Operation("SetResetIndex", &Level322CellManager::SetResetIndex);
    type.Operation("Reset", &Level322CellManager::Reset);
  }

  void SetPassword(int number) {
    if (passwordCounter > 5) return;
    Ref<Node>* place = Entry(passwordImages, passwordCounter, *this, "passwordImages");
    Ref<ui::Label>* digit = Entry(passwordTexts, passwordCounter, *this, "passwordTexts");
    if (!place || !digit) return;
    if (*place) (*place)->SetActive(false);
    if (*digit) {
      (*digit)->node().SetActive(true);
      (*digit)->SetText(std::to_string(number));
    }
    tempPassword += std::to_string(number);
    if (++passwordCounter == 6) CheckFinalAnswer();
  }

  void CheckFinalAnswer() {
    if (tempPassword == finalAnswer) {
      NextStep();
    } else {
      Failure();
      RunAfter(*this, 0.5f, [this] { ResetPassword(); });
    }
  }

  void ResetPassword() {
    passwordCounter = 0;
    tempPassword.clear();
    for (std::size_t i = 0; i < passwordImages.size(); ++i) {
      if (passwordImages[i]) passwordImages[i]->SetActive(true);
      if (i < passwordTexts.size() && passwordTexts[i]) passwordTexts[i]->node().SetActive(false);
    }
  }

  void SetResetIndex(int index) { resetIndex = index; }

  void Reset() {
    Ref<Node>* reset = Entry(resetTransitions, resetIndex, *this, "resetTransitions");
    if (!reset) return;
    StartChain(reset->Get());
    ResetPassword();
  }

  std::vector<Ref<Node>> resetTransitions;
  std::string finalAnswer;
  std::vector<Ref<Node>> passwordImages;
  std::vector<Ref<ui::Label>> passwordTexts;
  std::string tempPassword;
  int passwordCounter = 0;
  int resetIndex = 0;
};
TESSAREL_REGISTER(Level322CellManager);

}  // namespace tessarel
