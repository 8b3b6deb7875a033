// The level that judges one typed number.
#pragma once

#include "app/levels/base_cell_manager.h"

namespace tessarel {

/// Each submission from an answer widget counts one step until the count is full; from then on every submission is
/// judged: the number `answer` wins, any other number fails, and a text that is no whole number is ignored. Once won,
/// the level takes no more submissions. Hand-made levels derive from it.
class NumberInputCellManager : public BaseCellManager {
 public:
  static void Describe(Type<NumberInputCellManager>& type);

  void NextStepWithValues(Values values) override;

  int answer = 0;

 protected:
  bool won_ = false;
};

}  // namespace tessarel
