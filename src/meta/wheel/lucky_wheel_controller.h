// The lucky wheel of a map level: one spin (an owned spin, or a rewarded video), a weighted draw of eight slices, the
// claim, and the offer of the same prize once more for another video.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "core/screens/controller.h"
#include "core/screens/lerp_view.h"
#include "device/screens/popup_view.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/event.h"
#include "engine/scene/fields.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

/// The slices of the wheel, in their order round it (clockwise from the pointer at rest).
enum class RewardIndex : std::int32_t {
  JackPot = 0,
  Hintx1 = 1,
  Hintx2 = 2,
  Zennetx25 = 3,
  Zennetx50 = 4,
  Zennetx100 = 5,
  Skip = 6,
  Zennetx25_2 = 7,
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::RewardIndex, {tessarel::RewardIndex::JackPot, "JackPot"},
                    {tessarel::RewardIndex::Hintx1, "Hintx1"}, {tessarel::RewardIndex::Hintx2, "Hintx2"},
                    {tessarel::RewardIndex::Zennetx25, "Zennetx25"}, {tessarel::RewardIndex::Zennetx50, "Zennetx50"},
                    {tessarel::RewardIndex::Zennetx100, "Zennetx100"}, {tessarel::RewardIndex::Skip, "Skip"},
                    {tessarel::RewardIndex::Zennetx25_2, "Zennetx25_2"});

namespace tessarel {

/// One slice's weight in whole percent.
struct Rewards {
  std::int32_t percentage = 0;
  RewardIndex rewardIndex = RewardIndex::JackPot;

  static void Describe(Record<Rewards>& record) {
    record.Field("percentage", &Rewards::percentage).Field("rewardIndex", &Rewards::rewardIndex);
  }
};

/// What a slice grants.
struct LuckyWheelPrize {
  std::int32_t coins = 0;
  std::int32_t hints = 0;
  std::int32_t skips = 0;

  bool operator==(const LuckyWheelPrize&) const = default;
};

/// Turns the wheel to a slice, like an animator with one bool per slice name: setting the bool of a slice's name
/// starts a spin of a few whole turns that slows down onto it, ticking as each slice passes the pointer and knocking
/// once when it stops. Real time, so the spin keeps its pace whatever the time scale.
class LuckyWheelAnimation final : public Component {
 public:
  static void Describe(Type<LuckyWheelAnimation>& type);

  /// A slice name ("JackPot", "Hintx1", ...) set to true spins to it; other names and false are ignored.
  void SetBool(std::string_view name, bool value);
  bool IsSpinning() const { return spinning_; }
  /// The angle turned clockwise so far, in degrees.
  float Angle() const { return angle_; }

  /// Whole turns before the wheel settles, and how long the spin lasts.
  std::int32_t turns = 5;
  float duration = 2.8f;
  std::string tickSound = "WheelTick";
  std::string stopSound = "WheelStop";

 protected:
  void OnUpdate() override;

 private:
  void Apply();
  bool spinning_ = false;
  float angle_ = 0;
  float from_ = 0;
  float to_ = 0;
  float elapsed_ = 0;
  int lastSlice_ = 0;
};

/// A sub-view that scales in and out, and pulses gently while it stays open.
class LuckyWheelSpinView final : public ScaledView<> {
 public:
  static void Describe(Type<LuckyWheelSpinView>& type);

  float _loopDuration = 1;
  glm::vec2 _downScale{1, 1};
  glm::vec2 _upScale{1.1f, 1.1f};
  bool _isUpscaling = true;
  float lerp = 1;
  float t = 0;

 protected:
  void OnUpdate() override;
  void AddHandlers() override {}
  void RemoveHandlers() override {}
};

class LuckyWheelView final : public BasePopupView<> {
 public:
  static void Describe(Type<LuckyWheelView>& type);
  LuckyWheelView();

  void SetSpinButtonsActive(bool isRwActive);
  void SetSpinButtonsInteractable(bool interactable);
  void SetClaimButtonInteractable(bool interactable);
  void SetClaimButton(bool isFirst);

  std::vector<Rewards> RewardList;
  Ref<LuckyWheelAnimation> LuckyWheelAnim;
  Ref<View<>> SpinButtonsView;
  Ref<View<>> ClaimView;
  Ref<View<>> NoThanksView;
  Ref<ui::Button> spinButton;
  Ref<ui::Button> spinRwButton;
  Ref<ui::Button> claimButton;
  Ref<ui::Button> claimSecondButton;
  Ref<ui::Button> noThanksButton;
  std::vector<Ref<Node>> rigidItems;
  /// What the drawn slice gives, shown with the claim.
  Ref<ui::Label> prizeText;

  Event<> OnSpinButtonClick;
  Event<> OnSpinRwButtonClick;
  Event<> OnClaimButtonClick;
  Event<> OnClaimSecondButtonClick;
  Event<> OnNoThanksButtonClick;

 protected:
  void OnCreate() override;

 private:
  void FirstOpened();
  bool firstOpenHeard_ = false;
};

/// GuiState LuckyWheel.
class LuckyWheelController : public Controller<LuckyWheelView> {
 public:
  static void Describe(Type<LuckyWheelController>& type);

  static constexpr std::int32_t LUCKYWHEEL_HINT_REWARD = 1;
  static constexpr std::int32_t LUCKYWHEEL_COIN_REWARD_25 = 25;
  static constexpr std::int32_t LUCKYWHEEL_COIN_REWARD_50 = 50;
  static constexpr std::int32_t LUCKYWHEEL_COIN_REWARD_100 = 100;
  static constexpr std::int32_t LUCKYWHEEL_SKIP_REWARD = 1;

  /// The draw list: each slice with a positive weight, that many times, in list order.
  static std::vector<RewardIndex> BuildDrawList(const std::vector<Rewards>& rewardList);
  /// The prize of a slice, doubled for a member; nothing for a value outside the eight.
  static LuckyWheelPrize PrizeOf(RewardIndex index, bool subscribed);

  /// The map level whose wheel this is; the map phase calls it right after opening the screen.
  void Initialize(std::int32_t luckyWheelLevelNo) { levelNo = luckyWheelLevelNo; }
  void Initialize() override;
  void AddHandlers() override;

  bool canSpinForFree = false;
  std::int32_t index = 0;
  std::vector<RewardIndex> percentageRewardList;
  bool isLuckyWheelSpinned = false;
  std::int32_t levelNo = 0;

 private:
  void SpinFree();
  void SpinRewarded();
  void Spin();
  void SetRewardIndex();
  void StopWheel();
  void ClaimFirst();
  void OfferSecond();
  void ClaimSecond();
  void NoThanks();
  void GrantReward();
  void ShowPrize();
  void SecondOfferWatched();
  void SecondOfferDeclined();
  bool spinPaid_ = false;
  bool secondPaid_ = false;
};

class SecondRewardedPanelView final : public BasePopupView<> {
 public:
  static void Describe(Type<SecondRewardedPanelView>& type);
  SecondRewardedPanelView();

  Ref<ui::Button> ClaimButton;
  Ref<ui::Label> MessageText;
  Ref<ui::Button> noThanksButton;
  Ref<View<>> NoThanksView;
  Event<> OnClaimButtonClick;
  Event<> OnNoThanksButtonClick;
};

/// The offer of a prize once more for a rewarded video, opened as an idle popup.
class SecondRewardedPanelController final : public Controller<SecondRewardedPanelView> {
 public:
  static void Describe(Type<SecondRewardedPanelController>& type);

  void Initialize(const std::string& infoKey, std::function<void()> onRewardedSuccess, std::function<void()> onCancel,
                  RwType rwType);
  void Initialize() override;
  void AddHandlers() override;

  RwType doubleRwSender = RwType::x2LuckyWheel;
  std::function<void()> rewardedSuccessCallback;
  std::function<void()> cancelCallback;

 private:
  void Claim();
  void NoThanks();
  bool isWatching_ = false;
  bool isDone_ = false;
};

}  // namespace tessarel
