// The daily-bonus calendar and the popup that offers a missed day for a rewarded video.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "device/screens/popup_view.h"
#include "engine/scene/event.h"
#include "meta/phases/daily_bonus_config.h"

namespace tessarel {

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class AutoLocalizedView;
class DailyBonusHelper;

/// The reward list of one day: parallel slots of title, amount and icon. Its titles are localised by the
/// AutoLocalizedView on the same object, which binds only what it holds at its first enable, so a list starts inactive
/// and is filled before it first shows.
class BonusDayItemInfoController final : public Component {
 public:
  static void Describe(Type<BonusDayItemInfoController>& type);

  void Initialize(const DailyBonusConfig& config, std::int32_t day);

  std::vector<Ref<ui::Label>> titleTexts;
  std::vector<Ref<ui::Label>> amountTexts;
  std::vector<Ref<ui::Image>> rewardIcons;
  std::vector<BonusDayItemInfoModel> Rewards;
};

/// One day of the calendar: a wrapped gift for the days to come, the rewards for today and the days before, a tick
/// on the days already claimed.
class BonusDayItemController final : public Component {
 public:
  static void Describe(Type<BonusDayItemController>& type);

  void Initialize(const DailyBonusConfig& config, std::int32_t day, std::int32_t activeDay);

  Ref<ui::Label> dayText;
  Ref<Node> giftIcon;
  Ref<Node> activeItemGroup;
  Ref<Node> doneItemGroup;
  Ref<BonusDayItemInfoController> itemInfoController;
  std::int32_t dayIndex = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshDayText();
};

class DailyBonusModel final : public BaseModel {
 public:
  static constexpr std::string_view Day = "Day";

 protected:
  void Initialize() override { Set(Day, ModelValue(std::int32_t{1})); }
};

/// The calendar: every one of its buttons claims, the way out included.
class DailyBonusView final : public EmptyView<DailyBonusModel> {
 public:
  static void Describe(Type<DailyBonusView>& type);

  Ref<ui::Button> exitButton;
  std::vector<Ref<ui::Button>> dayButtons;
  Ref<ui::Button> claimButton;
  /// The coin balance in the header, which the claimed coins fly to.
  Ref<ui::Label> coinText;
  Event<> OnClaimClick;

 protected:
  void AddHandlers() override;
  void RemoveHandlers() override;

 private:
  void Clicked() { OnClaimClick.Raise(); }
};

/// GuiState DailyBonus: shows the run of seven days at the helper's day and claims it once.
class DailyBonusController final : public Controller<DailyBonusView, DailyBonusModel> {
 public:
  static void Describe(Type<DailyBonusController>& type);
  static constexpr float CloseDelay = 2.5f;

  void AddHandlers() override;

  const DailyBonusConfig* config = nullptr;
  std::vector<Ref<BonusDayItemController>> dayItems;
  std::vector<Ref<Node>> vfx;
  bool isClaimed = false;

 protected:
  void OnStart() override;

 private:
  void OnDay(bool initial, const ModelValue& value);
  void Claim();
  void ShowCoins();
  DailyBonusHelper* dailyHelper = nullptr;
};

class DailyMissedBonusModel final : public BaseModel {
 public:
  static constexpr std::string_view MissedRewardDay = "MissedRewardDay";

 protected:
  void Initialize() override { Set(MissedRewardDay, ModelValue(std::int32_t{1})); }
};

/// The missed day on the track of seven: the cursor on it, its rewards, and the video that still claims it.
class DailyMissedBonusView final : public BasePopupView<DailyMissedBonusModel> {
 public:
  static void Describe(Type<DailyMissedBonusView>& type);
  DailyMissedBonusView();

  Ref<ui::Label> CursorDayText;
  Ref<ui::Label> DaySevenText;
  Ref<Node> CursorPosition;
  /// Indexed by day number; the first entry is not a day.
  std::vector<glm::vec2> CursorPositions;
  std::vector<Ref<ui::Label>> DayNumbers;
  Ref<ui::Label> MissingRewardsText;
  Ref<ui::Label> InfoText;
  Ref<ui::Button> claimButton;
  Ref<ui::Button> exitButton;
  Event<> OnExitButtonClick;
  Event<> OnClaimButtonClick;
};

/// GuiState DailyMissedBonus: claims the missed day for a watched video; leaving keeps it due.
class DailyMissedBonusController final : public Controller<DailyMissedBonusView, DailyMissedBonusModel> {
 public:
  static void Describe(Type<DailyMissedBonusController>& type);
  static constexpr float CloseDelay = 2.0f;

  void AddHandlers() override;

  const DailyBonusConfig* config = nullptr;
  std::vector<Ref<BonusDayItemInfoController>> dayItems;
  bool isClaimed = false;

 protected:
  void OnStart() override;

 private:
  void OnMissedDay(bool initial, const ModelValue& value);
  void Claim();
  void Claimed();
  void Exit();
  DailyBonusHelper* dailyHelper = nullptr;
  std::int32_t shownDay_ = 0;
  bool isPaid_ = false;
};

/// The claimed coins fly from the middle of the screen to the balance in the top corner, as on the win page.
void FlyRewardCoins(std::int32_t coins);

/// Draws `node` last among its siblings, moves it onto its parent's origin and grows it to 1.5 in 1 s (ease-in cubic).
void RaiseToCentre(Node& node);

}  // namespace tessarel
