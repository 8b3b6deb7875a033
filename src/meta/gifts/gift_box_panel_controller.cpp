/*
 * Runs two gift screens: a single map box that opens free or after a rewarded video, and three
 * boxes from which the player picks. Views relay taps to their controllers, which request videos
 * through one shared function, add the reward to the profile and mark the level's gift as claimed.
 * In the single panel the gift sits in the model, while giftBoxVersion, claimCount and isRvActive
 * decide the next step. In the three-box panel the view signals the end of its intro and of each
 * opening, and the controller uses those signals to open a box picked early and to bring the
 * buttons back.
 */
#include "meta/gifts/gift_box_panel_controller.h"

#include <algorithm>
#include <vector>

#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "app/levels/level_manager.h"
#include "app/screens/game/play_context.h"
#include "core/logging/extensions.h"
#include "core/runtime/game_runtime.h"
#include "device/audio/audio_manager.h"
#include "device/localization/right_to_left_text.h"
#include "device/screens/art_picture.h"
#include "device/screens/message_boxes.h"
#include "engine/motion/ease.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/motion/scene/node_tweens.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/scene/enum_names.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "profile/profile_manager.h"

namespace tessarel {

TESSAREL_REGISTER(GiftBoxPanelView);
TESSAREL_REGISTER(GiftBoxPanelController);
TESSAREL_REGISTER(GiftBoxAnimController);
TESSAREL_REGISTER(MultiGiftBoxPanelView);
TESSAREL_REGISTER(MultiGiftBoxPanelController);
TESSAREL_SCREEN(GuiState::GiftBox, GiftBoxPanelController, GuiOpening::PushUnmount);
TESSAREL_SCREEN(GuiState::MultiGiftBox, MultiGiftBoxPanelController, GuiOpening::PushUnmount);

// Both controllers ask for videos through this one function object. It is a static handed out by
// reference, so assigning to it changes every later request.
GiftRewardedVideo& GiftRewardedVideoRequest() {
  static GiftRewardedVideo request = [](std::function<void()> onSuccess, std::function<void()> onFail, RwType from) {
    play::WatchRewarded(std::move(onSuccess), std::move(onFail), from);
  };
  return request;
}

namespace {

// Null when the runtime is not attached, there is no manager, or the profile is not ready, so
// callers must test the result.
ProfileManager* ReadyProfile() {
  ProfileManager* profile = GameRuntime::IsAttached() ? ProfileManager::Instance() : nullptr;
  return profile && profile->IsReady() ? profile : nullptr;
}

void MarkClaimed(std::int32_t level) {
  if (LevelManager* levels = GameRuntime::IsAttached() ? LevelManager::Instance() : nullptr)
    levels->SetGiftClaimed(level);
}

void PlayOpenSound() {
  if (AudioManager* audio = GameRuntime::IsAttached() ? AudioManager::Instance() : nullptr)
    audio->PlaySfx(GiftBoxPanelController::OpenSound);
}

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

template <class T>
void ShowNodeOf(const Ref<T>& component, bool shown) {
  if (component) component->node().SetActive(shown);
}

std::string NotDefined(GiftBoxVersion version) { return EnumName(version) + " is not defined."; }

}  // namespace

// --- the single box: view
// ---------------------------------------------------------------------------------------------

void GiftBoxPanelView::Describe(Type<GiftBoxPanelView>& type) {
  type.Base<BaseView<>>();
  type.Field("GiftImage", &GiftBoxPanelView::GiftImage);
  type.Field("GiftAmountText", &GiftBoxPanelView::GiftAmountText);
  type.Field("GiftBoxAnimation", &GiftBoxPanelView::GiftBoxAnimation);
  type.Field("FreeGiftUi", &GiftBoxPanelView::FreeGiftUi);
  type.Field("RwGiftUi", &GiftBoxPanelView::RwGiftUi);
  type.Field("SecondRewardText", &GiftBoxPanelView::SecondRewardText);
  type.Field("NoThanksView", &GiftBoxPanelView::NoThanksView);
  type.Field("RwClaimButton", &GiftBoxPanelView::RwClaimButton);
  type.Field("ContinueButton", &GiftBoxPanelView::ContinueButton);
  type.Field("NoThanksButton", &GiftBoxPanelView::NoThanksButton);
}

// Continue and no-thanks taps raise the same signal, so OnContinue answers both and cannot tell
// them apart.
GiftBoxPanelView::GiftBoxPanelView() {
  RelayTaps(RwClaimButton, OnRwClaimButtonClick);
  RelayTaps(ContinueButton, OnContinueButtonClick);
  RelayTaps(NoThanksButton, OnContinueButtonClick);
}

// --- the single box: controller
// ---------------------------------------------------------------------------------------

void GiftBoxPanelController::Describe(Type<GiftBoxPanelController>& type) {
  type.Base<Controller<GiftBoxPanelView>>();
  type.Field("pointSprite", &GiftBoxPanelController::pointSprite);
  type.Field("hintSprite", &GiftBoxPanelController::hintSprite);
  type.Field("skipSprite", &GiftBoxPanelController::skipSprite);
}

void GiftBoxPanelController::AddHandlers() {
  if (GiftBoxPanelView* view = View()) {
    view->OnRwClaimButtonClick.Add(this, &GiftBoxPanelController::OnRwClaim);
    view->OnContinueButtonClick.Add(this, &GiftBoxPanelController::OnContinue);
  }
  Model().Subscribe(GiftBoxPanelModel::GiftKey, BaseModel::ModelCallback(this, &GiftBoxPanelController::OnGift));
}

// Chooses the panel's first state. With isFirstTime the version decides between a free box that
// opens by itself and a closed one that waits for a video; otherwise every version except
// NO_GIFT_BOX gets the video offer. Without a level manager the version is DEFAULT.
void GiftBoxPanelController::Initialize(bool isFirstTime, std::int32_t levelNo, const Gift& gift) {
  giftLevelNo = levelNo;
  // The gift must be in the model before anything opens, because OpenMapGift reads it back from
  // there.
  Model().Set(GiftBoxPanelModel::GiftKey, gift);
  const LevelManager* levels = GameRuntime::IsAttached() ? LevelManager::Instance() : nullptr;
  giftBoxVersion = levels ? levels->MapGiftVersion() : GiftBoxVersion::DEFAULT;
  if (isFirstTime) {
    switch (giftBoxVersion) {
      case GiftBoxVersion::DEFAULT:
      case GiftBoxVersion::DOUBLE_GIFT_BOX_WITH_RW:
        SetFree();
        OpenMapGift(OpenDelay);
        break;
      case GiftBoxVersion::DEFAULT_GIFT_BOX_WITH_RW:
        SetRw(false);
        break;
      default:
        Extensions::Error(*this, NotDefined(giftBoxVersion));
    }
    return;
  }
  if (giftBoxVersion == GiftBoxVersion::NO_GIFT_BOX) {
    Extensions::Error(*this, NotDefined(giftBoxVersion));
    return;
  }
  // Overwriting the version limits this path to one video: OnRewarded accepts the new value, and
  // the second offer in OnContinue, which needs DOUBLE_GIFT_BOX_WITH_RW, cannot appear.
  giftBoxVersion = GiftBoxVersion::DEFAULT_GIFT_BOX_WITH_RW;
  SetRw(false);
}

// The call flagged as initial is ignored, so the view changes only when a gift is set after
// subscribing. A gift of type 1 and amount 3 shows hintSprite and "+3".
void GiftBoxPanelController::OnGift(bool initial, const ModelValue& value) {
  if (initial) return;
  const Gift gift = value.As<Gift>();
  // These type numbers must agree with the switch in OpenMapGift. An unknown number leaves the
  // pointer null, which logs an error and keeps the old picture and text.
  const std::string* sprite = gift.GiftType == 2   ? &skipSprite
                              : gift.GiftType == 1 ? &hintSprite
                              : gift.GiftType == 0 ? &pointSprite
                                                   : nullptr;
  if (!sprite) {
    Extensions::Error(*this, "Gift Type is not recognized.");
    return;
  }
  GiftBoxPanelView* view = View();
  if (!view) return;
  if (view->GiftImage) view->GiftImage->SetPicture(NamedPicture(*sprite));
  if (view->GiftAmountText) UtilityExtensions::CheckAndFixRTL(*view->GiftAmountText, "+" + std::to_string(gift.Amount));
}

// Opens the box and pays out in the same call. Only the animation waits for the delay, so leaving
// before the box opens does not cost the player the gift. claimCount counts these openings for
// OnContinue.
void GiftBoxPanelController::OpenMapGift(float delay) {
  ++claimCount;
  PlayBoxAnimation(delay);
  const Gift gift = Model().Get<Gift>(GiftBoxPanelModel::GiftKey);
  if (ProfileManager* profile = ReadyProfile()) {
    switch (gift.GiftType) {
      case 2:
        profile->AddSkip(gift.Amount);
        break;
      case 1:
        profile->AddHint(gift.Amount);
        break;
      case 0:
        profile->AddCoin(gift.Amount);
        break;
      default:
        break;
    }
  }
  MarkClaimed(giftLevelNo);
}

// Shows the box closed, then opens it after the delay with the sound at the same moment. The
// delayed callback holds a Ref and tests it, because the panel may be gone by then.
void GiftBoxPanelController::PlayBoxAnimation(float delay) {
  GiftBoxPanelView* view = View();
  if (!view || !view->GiftBoxAnimation) return;
  AnimatorComponent& box = *view->GiftBoxAnimation;
  box.node().SetActive(true);
  box.SetBool(Open, false);
  Later(*this, delay, [animator = Ref<AnimatorComponent>(&box)] {
    if (!animator) return;
    animator->SetBool(Open, true);
    PlayOpenSound();
  });
}

// Changes only what is visible. isRvActive keeps its value, so after a video OnContinue still
// knows that the offer was made.
void GiftBoxPanelController::SetFree() {
  GiftBoxPanelView* view = View();
  if (!view) return;
  Show(view->FreeGiftUi, true);
  Show(view->RwGiftUi, false);
  ShowNodeOf(view->NoThanksView, false);
}

void GiftBoxPanelController::SetRw(bool isSecondReward) {
  // Set before the view test, so the offer counts as made even without a view.
  isRvActive = true;
  GiftBoxPanelView* view = View();
  if (!view) return;
  if (view->GiftBoxAnimation) {
    // The closed box waits for the video.
    view->GiftBoxAnimation->node().SetActive(true);
    view->GiftBoxAnimation->SetBool(Open, false);
    view->GiftBoxAnimation->Play("Closed");
  }
  Show(view->FreeGiftUi, false);
  Show(view->RwGiftUi, true);
  Show(view->SecondRewardText, isSecondReward);
  if (view->NoThanksView) {
    view->NoThanksView->node().SetActive(true);
    view->NoThanksView->ResetView();
    view->NoThanksView->Open();
  }
}

// The video may outlast the panel, so the success callback does nothing once the controller is
// gone. The failure callback is empty: the offer stays up, and the player can claim again or
// leave.
void GiftBoxPanelController::OnRwClaim() {
  GiftRewardedVideoRequest()(
      [self = Ref<GiftBoxPanelController>(this)] {
        if (self) self->OnRewarded();
      },
      [] {}, RwType::OpenGift);
}

// Pays out the model's gift through OpenMapGift. After a free opening under
// DOUBLE_GIFT_BOX_WITH_RW this is the second payment, so a gift of 5 coins brings 10 in all.
void GiftBoxPanelController::OnRewarded() {
  OpenMapGift(OpenDelay);
  if (giftBoxVersion == GiftBoxVersion::DOUBLE_GIFT_BOX_WITH_RW ||
      giftBoxVersion == GiftBoxVersion::DEFAULT_GIFT_BOX_WITH_RW) {
    SetFree();
  } else {
    Extensions::Error(*this, NotDefined(giftBoxVersion));
  }
}

// Makes the second offer or closes the panel. Under DOUBLE_GIFT_BOX_WITH_RW the free opening
// brings claimCount to 1, so the first tap calls SetRw(true), which sets isRvActive; the next tap,
// video watched or not, fails the test and finishes the panel.
void GiftBoxPanelController::OnContinue() {
  if (!isRvActive && claimCount == 1 && giftBoxVersion == GiftBoxVersion::DOUBLE_GIFT_BOX_WITH_RW) {
    SetRw(true);
    return;
  }
  UIManager::Finish(*this);
}

// --- the three boxes: one box
// -----------------------------------------------------------------------------------------

void GiftInfo::Describe(Record<GiftInfo>& record) {
  record.Field("Reward", &GiftInfo::Reward).Field("Icon", &GiftInfo::Icon).Field("Amount", &GiftInfo::Amount);
}

void GiftBoxAnimController::Describe(Type<GiftBoxAnimController>& type) {
  type.Field("_icon", &GiftBoxAnimController::_icon);
  type.Field("_reward", &GiftBoxAnimController::_reward);
  type.Field("_animator", &GiftBoxAnimController::_animator);
  type.Field("_ray", &GiftBoxAnimController::_ray);
  type.Operation("ANIMATION_GiftBoxItemClosed", &GiftBoxAnimController::ANIMATION_GiftBoxItemClosed);
  type.Operation("ANIMATION_GiftBoxItemOpen", &GiftBoxAnimController::ANIMATION_GiftBoxItemOpen);
}

void GiftBoxAnimController::SetRewardAmount(std::int32_t amount) {
  _rewardAmount = amount;
  if (_reward) UtilityExtensions::CheckAndFixRTL(*_reward, "x" + std::to_string(amount));
}

void GiftBoxAnimController::SetIcon(const std::string& sprite) {
  if (_icon) _icon->SetPicture(NamedPicture(sprite));
}

void GiftBoxAnimController::PlayStart() {
  if (_animator) _animator->Play("Enter");
}

void GiftBoxAnimController::Open() {
  if (_animator) _animator->SetTrigger("open");
  PlayOpenSound();
}

// The scale is zeroed before the tween so that the ray grows from nothing over one second.
// Activating the node also lets OnUpdate start turning it.
void GiftBoxAnimController::SetRayActive() {
  if (!_ray) return;
  Node& ray = _ray->node();
  ray.SetActive(true);
  ray.SetLocalScale(glm::vec3(0));
  tween::Scale(ray, glm::vec3(1), 1.0f)->SetEase(motion::Ease::OutSine);
}

// Scaling by the frame time keeps the turning speed the same at any frame rate.
void GiftBoxAnimController::OnUpdate() {
  if (!_ray || !_ray->node().activeSelf()) return;
  Node& ray = _ray->node();
  const glm::vec3 angles = ray.localEulerAngles();
  ray.SetLocalEulerAngles(angles + glm::vec3(0, 0, -RayDegreesPerSecond * Clock().deltaTime));
}

// --- the three boxes: view
// --------------------------------------------------------------------------------------------

void MultiGiftBoxPanelView::Describe(Type<MultiGiftBoxPanelView>& type) {
  type.Base<BaseView<>>();
  type.Field("_giftAnims", &MultiGiftBoxPanelView::_giftAnims);
  type.Field("_giftLocations", &MultiGiftBoxPanelView::_giftLocations);
  type.Field("_giftButtons", &MultiGiftBoxPanelView::_giftButtons);
  type.Field("_claimButton", &MultiGiftBoxPanelView::_claimButton);
  type.Field("_nextButton", &MultiGiftBoxPanelView::_nextButton);
  type.Field("_noThanksButton", &MultiGiftBoxPanelView::_noThanksButton);
  type.Field("_chooseOneText", &MultiGiftBoxPanelView::_chooseOneText);
  type.Field("_chooseAnotherText", &MultiGiftBoxPanelView::_chooseAnotherText);
  type.Field("_noThanksButtonView", &MultiGiftBoxPanelView::_noThanksButtonView);
}

void MultiGiftBoxPanelView::OnCreate() {
  EmptyView::OnCreate();
  OnOpenBegin.Add(LifeToken(), [this] { StartIntro(); });
}

MultiGiftBoxPanelView::MultiGiftBoxPanelView() {
  RelayTaps(_claimButton, OnClaimClick);
  RelayTaps(_nextButton, OnNextClick);
  RelayTaps(_noThanksButton, OnNoThanksClick);
}

// The handlers take no index, so each button needs its own member function, and its position in
// the array names the box. Buttons past the third are ignored.
void MultiGiftBoxPanelView::AddHandlers() {
  void (MultiGiftBoxPanelView::*clicks[3])() = {
      &MultiGiftBoxPanelView::GiftClicked0, &MultiGiftBoxPanelView::GiftClicked1, &MultiGiftBoxPanelView::GiftClicked2};
  for (std::size_t i = 0; i < 3 && i < _giftButtons.size(); ++i)
    if (_giftButtons[i]) _giftButtons[i]->clicked.Add(this, clicks[i]);
}

// Must use the same table as AddHandlers, since a handler is removed by the object and member
// function it was added with.
void MultiGiftBoxPanelView::RemoveHandlers() {
  void (MultiGiftBoxPanelView::*clicks[3])() = {
      &MultiGiftBoxPanelView::GiftClicked0, &MultiGiftBoxPanelView::GiftClicked1, &MultiGiftBoxPanelView::GiftClicked2};
  for (std::size_t i = 0; i < 3 && i < _giftButtons.size(); ++i)
    if (_giftButtons[i]) _giftButtons[i]->clicked.Remove(this, clicks[i]);
}

// Null for an unset box or an index out of range. A negative k becomes a huge unsigned value in
// the cast, so the one upper test catches it too.
GiftBoxAnimController* MultiGiftBoxPanelView::Box(int k) const {
  const auto index = static_cast<std::size_t>(k);
  return index < _giftAnims.size() ? _giftAnims[index].Get() : nullptr;
}

glm::vec3 MultiGiftBoxPanelView::Place(int place) const {
  const auto index = static_cast<std::size_t>(place);
  if (index >= _giftLocations.size() || !_giftLocations[index]) return glm::vec3(0);
  return _giftLocations[index]->localPosition();
}

void MultiGiftBoxPanelView::SetGift(int box, const GiftInfo& info) {
  if (GiftBoxAnimController* anim = Box(box)) {
    anim->SetIcon(info.Icon);
    anim->SetRewardAmount(info.Amount);
  }
}

// Runs once per view: introStarted_ turns away a repeated open signal, which would start a second
// Intro moving the same boxes.
void MultiGiftBoxPanelView::StartIntro() {
  if (introStarted_) return;
  introStarted_ = true;
  const int totalRotationCount = GlobalRandom().Range(5, 8);
  if (_noThanksButtonView) {
    _noThanksButtonView->node().SetActive(true);
    _noThanksButtonView->ResetView();
    _noThanksButtonView->Open(static_cast<float>(totalRotationCount) * RotationDuration + 2.1f + 3.0f);
  }
  SetNextButtonActive(false);
  if (_chooseOneText) _chooseOneText->SetActive(true);
  if (_chooseAnotherText) _chooseAnotherText->SetActive(false);
  if (_claimButton) _claimButton->node().SetActive(true);
  intro_ = Run(Intro(totalRotationCount));
}

// Shows the boxes one by one, moves them round the three places, then lights the rays and signals
// the end. _currentIndices[k] is the place where box k stands. Gifts belong to the box number, so
// the rotation never changes what a box holds.
Routine MultiGiftBoxPanelView::Intro(int totalRotationCount) {
  for (int k = 0; k < 3; ++k)
    if (GiftBoxAnimController* box = Box(k)) {
      box->node().SetActive(false);
      box->node().SetLocalPosition(Place(_currentIndices[static_cast<std::size_t>(k)]));
    }
  for (int k = 0; k < 3; ++k) {
    if (GiftBoxAnimController* box = Box(k)) {
      box->node().SetActive(true);
      box->PlayStart();
    }
    co_await Seconds(k < 2 ? AppearDelay : DelayBeforeRotating);
  }
  for (int i = 0; i < totalRotationCount; ++i) {
    std::array<glm::vec3, 3> starts{}, targets{};
    for (std::size_t k = 0; k < 3; ++k) {
      starts[k] = Place(_currentIndices[k]);
      // Each box moves on one place and wraps, so a box at place 2 goes to place 0. All shift by
      // the same step, so boxes at different places never meet at one.
      _currentIndices[k] = (_currentIndices[k] + 1) % 3;
      targets[k] = Place(_currentIndices[k]);
    }
    // The last rotation takes twice as long, which slows the boxes before they stop.
    const float duration = i == totalRotationCount - 1 ? RotationDuration * 2 : RotationDuration;
    float t = 0;
    float factor = 0;
    while (factor < 1) {
      t += Clock().deltaTime;
      // The clamp ends a turn exactly on its target even after a long frame: with t at 1.2 times
      // the duration, factor is 1.
      factor = std::clamp(t / duration, 0.0f, 1.0f);
      for (int k = 0; k < 3; ++k) {
        if (GiftBoxAnimController* box = Box(k)) {
          glm::vec3 at = starts[static_cast<std::size_t>(k)] +
                         (targets[static_cast<std::size_t>(k)] - starts[static_cast<std::size_t>(k)]) * factor;
          at.z = 0;
          box->node().SetLocalPosition(at);
        }
      }
      // There is no wait after a finished turn, so the next one begins in the same frame without a
      // pause.
      if (factor < 1) co_await NextFrame();
    }
  }
  for (int k = 0; k < 3; ++k)
    if (GiftBoxAnimController* box = Box(k)) box->SetRayActive();
  // Set before the signal, so code run by it already finds the intro completed.
  isInitAnimCompleted_ = true;
  OnInitAnimCompleted.Raise();
}

// Opens a box and starts the wait that ends in OnGiftOpenComplete. The wait starts even if the box
// is missing, because after a reward the controller brings the buttons back on that signal.
void MultiGiftBoxPanelView::SelectGift(int index) {
  GiftBoxAnimController* box = Box(index);
  if (box) {
    box->node().SetAsLastSibling();
    box->Open();
  }
  SetButtonsActive(true, false);
  Run(OpenLater(index));
}

Routine MultiGiftBoxPanelView::OpenLater(int index) {
  co_await Seconds(OpenDuration);
  OnGiftOpenComplete.Raise(index);
}

// The two flags are independent: isClaimedBefore chooses the text, isActive decides whether the
// claim and no-thanks buttons show. SelectGift passes true and false to keep the choose-another
// text while the buttons are away.
void MultiGiftBoxPanelView::SetButtonsActive(bool isClaimedBefore, bool isActive) {
  if (_chooseOneText) _chooseOneText->SetActive(!isClaimedBefore);
  if (_chooseAnotherText) _chooseAnotherText->SetActive(isClaimedBefore);
  if (_claimButton) _claimButton->node().SetActive(isActive);
  if (!_noThanksButtonView) return;
  _noThanksButtonView->node().SetActive(isActive);
  if (isActive) {
    _noThanksButtonView->ResetView();
    _noThanksButtonView->Open(3.0f);
  }
}

// Passing true also hides both texts; passing false leaves them alone, so StartIntro sets them
// itself.
void MultiGiftBoxPanelView::SetNextButtonActive(bool active) {
  if (_nextButton) _nextButton->node().SetActive(active);
  if (active) {
    if (_chooseOneText) _chooseOneText->SetActive(false);
    if (_chooseAnotherText) _chooseAnotherText->SetActive(false);
  }
}

// --- the three boxes: controller
// --------------------------------------------------------------------------------------

void MultiGiftBoxPanelController::Describe(Type<MultiGiftBoxPanelController>& type) {
  type.Base<Controller<MultiGiftBoxPanelView>>();
  type.Field("_zennetInfo", &MultiGiftBoxPanelController::_zennetInfo);
  type.Field("_hintInfo", &MultiGiftBoxPanelController::_hintInfo);
  type.Field("_skipInfo", &MultiGiftBoxPanelController::_skipInfo);
}

// Deals the gifts by shifting a fixed order by a random step, so each box gets exactly one. With r
// at 2, zennet goes to box 2, hint to box 0 and skip to box 1. The deal is settled here, before
// any pick.
void MultiGiftBoxPanelController::Initialize() {
  Controller::Initialize();
  const int r = GlobalRandom().Range(0, 3);
  _giftInfos[r % 3] = _zennetInfo;
  _giftInfos[(r + 1) % 3] = _hintInfo;
  _giftInfos[(r + 2) % 3] = _skipInfo;
  if (MultiGiftBoxPanelView* view = View())
    for (const auto& [box, info] : _giftInfos) view->SetGift(box, info);
}

void MultiGiftBoxPanelController::AddHandlers() {
  MultiGiftBoxPanelView* view = View();
  if (!view) return;
  view->OnGiftClick.Add(this, &MultiGiftBoxPanelController::OnBoxTapped);
  view->OnClaimClick.Add(this, &MultiGiftBoxPanelController::OnClaim);
  view->OnGiftOpenComplete.Add(this, &MultiGiftBoxPanelController::OnOpenComplete);
  view->OnNoThanksClick.Add(this, &MultiGiftBoxPanelController::Leave);
  view->OnNextClick.Add(this, &MultiGiftBoxPanelController::Leave);
}

RewardType MultiGiftBoxPanelController::RewardOf(int box) const {
  const auto found = _giftInfos.find(box);
  return found == _giftInfos.end() ? RewardType::Zennet : found->second.Reward;
}

// Picks at random among the boxes not yet opened. With box 1 open, unopened holds 0 and 2, so a
// draw of 1 picks box 2. The draw is used directly as an index, so it must stay below the size.
void MultiGiftBoxPanelController::OnClaim() {
  std::vector<int> unopened;
  for (int k = 0; k < 3; ++k)
    if (!_isSelected[static_cast<std::size_t>(k)]) unopened.push_back(k);
  if (unopened.empty()) {
    Extensions::Error(*this, "No remaining selection.");
    return;
  }
  OnGiftClick(unopened[static_cast<std::size_t>(GlobalRandom().Range(0, static_cast<int>(unopened.size())))], true);
}

// Checks a pick and asks for its video; the reward waits for OnRewarded. A refused pick returns
// before any button or selection state changes.
void MultiGiftBoxPanelController::OnGiftClick(int index, bool isRandom) {
  if (index < 0 || index > 2) return;
  MultiGiftBoxPanelView* view = View();
  if (_isSelected[static_cast<std::size_t>(index)]) {
    Extensions::Error(*this, "The gift has been already selected.");
    return;
  }
  if (_remainingSelectionCount <= 0) {
    Extensions::Error(*this, "No remaining selection.");
    return;
  }
  // Taps are refused while the boxes move, but a random pick from the claim button passes;
  // OpenWhenReady holds its box back until they stop.
  if (!isRandom && view && !view->IsInitAnimCompleted()) {
    Extensions::Info(*this, "Selecting by clicking on gift is bypassed when initanim is active");
    return;
  }
  // One pick at a time: a second pick while a video is out would take over the first one's box.
  if (_selectedIndex != -1) {
    Extensions::Info(*this, "A pick is waiting for its video; this one is ignored.");
    return;
  }
  if (view) view->SetButtonsActive(_isClaimed, false);
  // Recorded before the request, because a callback that runs inside the call resets it to -1;
  // writing it afterwards would then block every later pick.
  _selectedIndex = index;
  _isRandom = isRandom;
  GiftRewardedVideoRequest()(
      [self = Ref<MultiGiftBoxPanelController>(this), index] {
        if (self) self->OnRewarded(index);
      },
      [self = Ref<MultiGiftBoxPanelController>(this)] {
        if (self) self->OnRewardFailed();
      },
      RwType::MultiOpenGift);
}

// The count drops before the box opens, since OnOpenComplete reads it to choose between the next
// button and another pick.
void MultiGiftBoxPanelController::OnRewarded(int index) {
  _isClaimed = true;
  _remainingSelectionCount -= 1;
  _isSelected[static_cast<std::size_t>(index)] = true;
  OpenWhenReady(index);
  const auto found = _giftInfos.find(index);
  if (found != _giftInfos.end()) Grant(found->second);
  MarkClaimed(_giftLevelNo);
  _selectedIndex = -1;
}

void MultiGiftBoxPanelController::OpenWhenReady(int index) {
  MultiGiftBoxPanelView* view = View();
  if (!view) return;
  // Once the intro is over its signal has already been raised and will not come again, so the box
  // must be opened directly.
  if (view->IsInitAnimCompleted()) {
    view->SelectGift(index);
    return;
  }
  // The box opens as soon as the boxes have stopped going round.
  view->OnInitAnimCompleted.Add(LifeToken(), [this, index] {
    if (MultiGiftBoxPanelView* settled = View()) settled->SelectGift(index);
  });
}

void MultiGiftBoxPanelController::Grant(const GiftInfo& info) {
  ProfileManager* profile = ReadyProfile();
  switch (info.Reward) {
    case RewardType::Zennet:
      if (profile) profile->AddCoin(info.Amount);
      break;
    case RewardType::Hint:
      if (profile) profile->AddHint(info.Amount);
      break;
    case RewardType::Skip:
      if (profile) profile->AddSkip(info.Amount);
      break;
    default:
      Extensions::Error(*this, EnumName(info.Reward) + " is not supported");
  }
}

// Frees the pending pick and restores the buttons that OnGiftClick hid. The count and _isSelected
// are untouched, so the same box can be picked again.
void MultiGiftBoxPanelController::OnRewardFailed() {
  _selectedIndex = -1;
  if (_remainingSelectionCount > 0)
    if (MultiGiftBoxPanelView* view = View()) view->SetButtonsActive(_isClaimed, true);
}

// The box index is not needed: with no picks left the next button appears, otherwise the claim and
// no-thanks buttons return.
void MultiGiftBoxPanelController::OnOpenComplete(int) {
  MultiGiftBoxPanelView* view = View();
  if (!view) return;
  if (_remainingSelectionCount <= 0) {
    view->SetNextButtonActive(true);
  } else {
    view->SetButtonsActive(_isClaimed, true);
  }
}

void MultiGiftBoxPanelController::Leave() { UIManager::Finish(*this); }

}  // namespace tessarel
