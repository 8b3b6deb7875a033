// Question 864: a four-digit clock that must be set to the time it is now.
#include <fmt/format.h>

#include "core/logging/extensions.h"
#include "core/time/utc_clock.h"
#include "engine/ui/label.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Each digit button steps its digit (hour tens 0-2; hour units 0-9, or 0-3 while the tens show 2; minute tens 0-5;
/// minute units 0-9) and shows it, then the clock is compared with the device's own local time, read at that moment:
/// when both the hour and the minute match, the level is won. Nothing is compared between presses.
class Level864CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level864CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("buttonH1", &Level864CellManager::buttonH1);
    type.Field("buttonH2", &Level864CellManager::buttonH2);
    type.Field("buttonM1", &Level864CellManager::buttonM1);
    type.Field("buttonM2", &Level864CellManager::buttonM2);
    type.Operation("IncreaseH1", &Level864CellManager::IncreaseH1);
    type.Operation("IncreaseH2", &Level864CellManager::IncreaseH2);
    type.Operation("IncreaseM1", &Level864CellManager::IncreaseM1);
    type.Operation("IncreaseM2", &Level864CellManager::IncreaseM2);
  }

  void IncreaseH1() { Show(H1 = (H1 + 1) % 3, buttonH1); }
  void IncreaseH2() {
    // With a 2 in front the hour goes no further than 23; a digit above 3 left from before goes round to 0.
    Show(H2 = H1 == 2 ? (H2 >= 3 ? 0 : H2 + 1) : (H2 + 1) % 10, buttonH2);
  }
  void IncreaseM1() { Show(M1 = (M1 + 1) % 6, buttonM1); }
  void IncreaseM2() {
    Extensions::Info(*this, fmt::format("Device minute: {}", UtcNow().ToLocal().Civil().minute));
    Show(M2 = (M2 + 1) % 10, buttonM2);
  }

  void CheckTime() {
    const CivilTime now = UtcNow().ToLocal().Civil();
    if (H1 * 10 + H2 == now.hour && M1 * 10 + M2 == now.minute) ReportLevelWon(*this);
  }

  Ref<ui::Label> buttonH1, buttonH2, buttonM1, buttonM2;
  int H1 = 0, H2 = 0, M1 = 0, M2 = 0;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    H1 = H2 = M1 = M2 = 0;
  }

 private:
  void Show(int digit, Ref<ui::Label>& button) {
    if (auto* label = button.Get()) label->SetText(std::to_string(digit));
    CheckTime();
  }
};
TESSAREL_REGISTER(Level864CellManager);

}  // namespace tessarel
