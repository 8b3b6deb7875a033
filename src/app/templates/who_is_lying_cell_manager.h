// The detective level: show every proof first, then accuse.
#pragma once

#include <vector>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"

namespace tessarel {

/// The level's proof objects call CompleteProof with their number (from 0); its accusation buttons call CorrectAnswer
/// or WrongAnswer. Until all `proofCount` proofs are shown, either accusation only plays the `showYourProof` prompt;
/// after that the right one counts a step and the wrong one fails. Hand-made levels derive from it.
class WhoIsLyingCellManager : public BaseCellManager {
 public:
  static void Describe(Type<WhoIsLyingCellManager>& type);

  void CompleteProof(int index);
  void CorrectAnswer();
  void WrongAnswer();

  Ref<Node> showYourProof;
  int proofCount = 1;
  std::vector<Flag> proofCompletedList;

 protected:
  void OnStart() override;
  bool AllProofsShown() const;
};

}  // namespace tessarel
