/*
 * Brings the player into bonus chapters and shows the pages around them: the chapter list, an
 * intro for the promoted chapter, two video offers, a success page and a story intro. The list
 * builds its entrances from the level manager's categories, the profile's progress and the remote
 * entry rule, and a free entrance, a watched video or a coin payment each ends in
 * PlaySpecialChapter. The intro can unlock the promoted category beforehand; it records this in
 * the level manager, where the list finds it. Managers are fetched at each use, and video
 * callbacks test a Ref first, as the screen may have closed by then.
 */
#include "meta/screens/bonus_screens.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/ads_manager.h"
#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "app/levels/level_manager.h"
#include "app/levels/level_remote_config.h"
#include "app/screens/game/free_hint_skip.h"
#include "commerce/win_level_offer_helper.h"
#include "core/logging/extensions.h"
#include "device/audio/audio_manager.h"
#include "device/localization/localization_manager.h"
#include "device/localization/right_to_left_text.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_list.h"
#include "profile/profile_manager.h"

namespace tessarel {

TESSAREL_REGISTER(ChapterEntranceController);
TESSAREL_REGISTER(BonusMainView);
TESSAREL_REGISTER(BonusMainController);
TESSAREL_REGISTER(BonusIntroView);
TESSAREL_REGISTER(BonusIntroController);
TESSAREL_REGISTER(BonusOfferView);
TESSAREL_REGISTER(BonusFetchProgressController);
TESSAREL_REGISTER(BonusSecondChanceController);
TESSAREL_REGISTER(BonusSuccessView);
TESSAREL_REGISTER(BonusSuccessController);
TESSAREL_REGISTER(OstrelsJourneyIntroView);
TESSAREL_REGISTER(OstrelsJourneyIntroController);

// The same controller serves both list states; the intro's Continue chooses between them by
// category.
TESSAREL_SCREEN(GuiState::SpecialLevelMain, BonusMainController, GuiOpening::PushUnmount);
TESSAREL_SCREEN(GuiState::SpecialLevelBlackFriday, BonusMainController, GuiOpening::PushUnmount);
TESSAREL_SCREEN(GuiState::SpecialLevelIntro, BonusIntroController, GuiOpening::PushUnmount);
TESSAREL_SCREEN(GuiState::SpecialLevelFetchProgress, BonusFetchProgressController, GuiOpening::PushUnmount);
TESSAREL_SCREEN(GuiState::SpecialLevelSecondChance, BonusSecondChanceController, GuiOpening::PushUnmount);
TESSAREL_SCREEN(GuiState::SpecialLevelSuccess, BonusSuccessController, GuiOpening::PushUnmount);
TESSAREL_SCREEN(GuiState::OstrelsJourney, OstrelsJourneyIntroController, GuiOpening::Push);

namespace {

/// How long a reward screen keeps its "no thanks" back.
constexpr double kNoThanksDelay = 3.0;

// A profile that is not ready counts as none, so the readers below fall back to their defaults.
ProfileManager* Profile() {
  auto* profile = ProfileManager::Instance();
  return profile && profile->IsReady() ? profile : nullptr;
}

// Without a ready profile the player counts as being on level 1, so chapters with a later start
// level show as locked.
int OpenedLevel() {
  auto* profile = Profile();
  return profile ? profile->Get<std::int32_t>("OpenedLevel") : 1;
}

// No ready profile counts as no coins, which switches the pay buttons off for any fee above 0.
int Coins() {
  auto* profile = Profile();
  return profile ? profile->Get<std::int32_t>("Coin") : 0;
}

// The helper must take in the configured version, 0 when there is no table, before its
// EntryVersion is read. It is changed by the call, so each controller passes its own.
BonusEntryType EntryRule(SpecLevelEntryVariantHelper& helper) {
  const auto* table = LevelRemoteConfig::Instance();
  helper.SpecLevelEntryVersionConfig(table ? table->specLevelEntrance : 0);
  return helper.EntryVersion;
}

int EntryCost() { return RemoteConfigManager::AdmostConfig().specLevelEntryCost; }

// Null without a level manager; callers check it before they ask for pictures.
SpecialChapterConfig* ChapterConfig() {
  auto* levels = LevelManager::Instance();
  return levels ? levels->GetSpecialChapterConfig() : nullptr;
}

/// A chapter's title: its own text (the English fallback when the key has none) with its part number, if any.
std::string ChapterTitle(const std::string& key, const std::string& fallback, int part) {
  const std::string title = key.empty() ? fallback : LocalizationManager::Get(key, fallback);
  // Part 2 of a title "Movies" reads "Movies 2"; part 0 means an undivided category and adds
  // nothing.
  return part != 0 ? fmt::format("{0} {1}", title, part) : title;
}

void SetText(const Ref<ui::Label>& label, const std::string& text) {
  if (label) UtilityExtensions::CheckAndFixRTL(*label, text);
}

void SetShown(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void Pulse(const Ref<Node>& node) {
  if (node) ButtonSfxController::PlayEffect(*node, {1, 1}, true, 1.1f);
}

// Without an ads manager neither callback runs, so the screen stays as it is and nothing is
// unlocked.
void Watch(std::function<void()> onSuccess, std::function<void()> onFail, RwType placement) {
  if (auto* ads = AdsManager::Instance()) ads->WatchRewarded(std::move(onSuccess), std::move(onFail), placement);
}

}  // namespace

// --- entrance ---

void ChapterEntranceController::Describe(Type<ChapterEntranceController>& type) {
  using C = ChapterEntranceController;
  type.Field("ChapterNoInDisplay", &C::ChapterNoInDisplay);
  type.Field("activeCategoryImage", &C::activeCategoryImage);
  type.Field("passiveCategoryImage", &C::passiveCategoryImage);
  type.Field("titleRibbonImage", &C::titleRibbonImage);
  type.Field("titleText", &C::titleText);
  type.Field("lockText", &C::lockText);
  type.Field("progressText", &C::progressText);
  type.Field("chapterNoText", &C::chapterNoText);
  type.Field("entryFeeText", &C::entryFeeText);
  type.Field("entranceButton", &C::entranceButton);
  type.Field("rwClaimButton", &C::rwClaimButton);
  type.Field("rwClaimButton2", &C::rwClaimButton2);
  type.Field("paywallClaimButton", &C::paywallClaimButton);
  type.Field("chapterStatusInfo", &C::chapterStatusInfo);
  type.Field("lockContent", &C::lockContent);
  type.Field("unlockContent", &C::unlockContent);
  type.Field("rewardedLock", &C::rewardedLock);
  type.Field("rewardedAndPayWallLock", &C::rewardedAndPayWallLock);
}

void ChapterEntranceController::OnCreate() {
  if (entranceButton) entranceButton->clicked.Add(this, &ChapterEntranceController::EntranceClicked);
  if (rwClaimButton) rwClaimButton->clicked.Add(this, &ChapterEntranceController::RwClicked);
  if (rwClaimButton2) rwClaimButton2->clicked.Add(this, &ChapterEntranceController::RwClicked);
  if (paywallClaimButton) paywallClaimButton->clicked.Add(this, &ChapterEntranceController::PayWallClicked);
  // Bound from creation to OnDestroy, not only while the entrance is active. The enabled_ test in
  // RefreshTexts makes the call do nothing for an entrance that is switched off.
  LocalizationManager::OnLanguageChange().Add(Callback<>(this, &ChapterEntranceController::RefreshTexts));
}

void ChapterEntranceController::OnDestroy() {
  LocalizationManager::OnLanguageChange().Remove(Callback<>(this, &ChapterEntranceController::RefreshTexts));
}

// Settles three questions in order: whether the entrance shows at all, whether the player's level
// has unlocked it, and whether entry is still to be paid for. The later steps rely on the earlier
// ones, since progress decides the unlock, and the unlock together with progress decides the entry
// type.
void ChapterEntranceController::Initialize(const BonusChapter& chapterInfo, BonusEntryType entryType,
                                           int categoryPartIndex, bool isEnabled, int chapterStartLevel,
                                           int chapterEntryFee) {
  chapterInfo_ = chapterInfo;
  // enabled_ and categoryPart_ have to be set before RefreshTexts, which returns at once while
  // enabled_ is false and puts the part into the title.
  enabled_ = isEnabled;
  categoryPart_ = categoryPartIndex;
  node().SetActive(isEnabled);
  const BonusCategory category = chapterInfo.Category();
  auto* profile = Profile();
  // -1 stands for a chapter without progress, and is also used when no profile is ready.
  currentProgress_ = profile ? profile->GetBonusProgress(chapterInfo.Chapter) : -1;

  // Fills the key and the fallback that RefreshTexts reads, here and at each later language
  // change.
  SpecialChapterConfig::TryGetTitleTexts(category, titleLocalizationKey_, titleFallback_);
  // The title is localized from the start: the list cannot change language while it is open.
  RefreshTexts();
  SetText(entryFeeText, fmt::format("{0}", chapterEntryFee));
  if (auto* config = ChapterConfig()) {
    if (activeCategoryImage) activeCategoryImage->SetPicture(config->GetSpecialChapterTriviaSprite(category, true));
    if (passiveCategoryImage) passiveCategoryImage->SetPicture(config->GetSpecialChapterTriviaSprite(category, false));
    // A category without a ribbon of its own keeps the picture the image already has.
    if (const auto ribbon = config->GetSpecialChapterTitleRibbon(category); ribbon && titleRibbonImage)
      titleRibbonImage->SetPicture(*ribbon);
  }

  const int opened = OpenedLevel();
  // A chapter not yet begun counts as progress 0 once its start level is reached. With start level
  // 30, opened level 32 turns -1 into 0 and unlocks it, while opened level 29 leaves it at -1 and
  // locked.
  if (opened >= chapterStartLevel && currentProgress_ < 0) currentProgress_ = 0;
  isUnLocked_ = currentProgress_ >= 0 && opened >= chapterStartLevel;
  for (const auto& object : lockContent) SetShown(object, !isUnLocked_);
  for (const auto& object : unlockContent) SetShown(object, isUnLocked_);

  auto* levels = LevelManager::Instance();
  if (isUnLocked_) {
    SetText(progressText, fmt::format("{0}/{1}", currentProgress_, SpecialChapterConfig::BonusCategoryLevelCount));
    // Progress in the chapter, or an earlier unlock by video or coins, makes entry free, whatever
    // rule the caller passed.
    if (currentProgress_ > 0 || (levels && levels->IsBonusCategoryUnlockedWithRwOrPay(category)))
      entryType = BonusEntryType::DEFAULT;
  } else {
    SetText(lockText, fmt::format("{0}", chapterStartLevel));
  }
  // The click handlers test this stored type, so it takes the value left after the free-entry
  // check and not the caller's rule.
  currentEntryType_ = entryType;
  // At most one of the next three shows. Both locks need an unlocked chapter, so one the player
  // has not reached shows its status info whatever its entry type.
  SetShown(rewardedLock, isUnLocked_ && entryType == BonusEntryType::REWARDED);
  SetShown(rewardedAndPayWallLock, isUnLocked_ && entryType == BonusEntryType::REWARDED_OR_PAY);
  SetShown(chapterStatusInfo, !isUnLocked_ || entryType == BonusEntryType::DEFAULT);
  // Holding exactly the fee is enough. The button is set once here and is not updated if the
  // balance changes while the list is open.
  if (paywallClaimButton) paywallClaimButton->SetInteractable(Coins() >= chapterEntryFee);
  if (entranceButton) entranceButton->SetInteractable(isUnLocked_);
}

void ChapterEntranceController::RefreshTexts() {
  if (!enabled_) return;
  SetText(titleText, ChapterTitle(titleLocalizationKey_, titleFallback_, categoryPart_));
  SetText(chapterNoText, LocalizationManager::LocalizedChapterText(ChapterNoInDisplay));
}

// Also called after a coin payment. The level manager keeps the unlock for the next time the list
// is built, while the stored type and the locks are changed here so that this entrance is free at
// once.
void ChapterEntranceController::UnlockAfterRewarded() {
  if (auto* levels = LevelManager::Instance()) levels->SetBonusCategoryUnlockedWithRwOrPay(Category());
  currentEntryType_ = BonusEntryType::DEFAULT;
  SetShown(rewardedLock, false);
  SetShown(rewardedAndPayWallLock, false);
  SetShown(chapterStatusInfo, true);
}

// UpdateLayout numbers the entrances only after they are initialized, so the label written by
// RefreshTexts has to be written again. The number is kept for later language changes.
void ChapterEntranceController::UpdateChapterNo(int number) {
  ChapterNoInDisplay = number;
  if (enabled_) SetText(chapterNoText, LocalizationManager::LocalizedChapterText(number));
}

// Only a free chapter opens from here; while a lock applies, the video or coin button has to be
// used.
void ChapterEntranceController::EntranceClicked() {
  if (isUnLocked_ && currentEntryType_ == BonusEntryType::DEFAULT) OnClick.Raise(Category());
}

// Both paid types accept a video, whereas coins are accepted only for REWARDED_OR_PAY.
void ChapterEntranceController::RwClicked() {
  if (currentEntryType_ != BonusEntryType::DEFAULT) OnRwClick.Raise(this);
}

void ChapterEntranceController::PayWallClicked() {
  if (currentEntryType_ == BonusEntryType::REWARDED_OR_PAY) OnPayWallClick.Raise(this);
}

// --- chapter list ---

void BonusMainView::Describe(Type<BonusMainView>& type) {
  using V = BonusMainView;
  type.Base<BaseView<>>();
  type.Field("ChapterEntrances", &V::ChapterEntrances);
  type.Field("chapterHeight", &V::chapterHeight);
  type.Field("bannerAreaHeight", &V::bannerAreaHeight);
  type.Field("viewPortAreaHeight", &V::viewPortAreaHeight);
  type.Field("scrollRectTransform", &V::scrollRectTransform);
  type.Field("scrollRect", &V::scrollRect);
  type.Field("exitButton", &V::exitButton);
}

BonusMainView::BonusMainView() { RelayTaps(exitButton, OnExitButtonClick); }

// A glide still running must not go on moving the list once the handlers are gone.
void BonusMainView::RemoveHandlers() { focusHandle_.Stop(); }

// Walks the entrances from last to first, so the last one sits at the bottom as chapter 1. With
// three active entrances of height 100, the last gets slot 2, y -250 and number 1, and the first
// gets slot 0, y -50 and number 3. chapterCount must equal the number of active entrances, or the
// slots would not run down to 0.
void BonusMainView::UpdateLayout(int chapterCount, BonusCategory& lastUnlockedCategory) {
  activeChapterCount = chapterCount;
  // Three chapters of 100 and a banner of 50 make a column of 350; with a viewport of 200 the
  // scroll runs from 0 to 150. A column shorter than the viewport does not scroll.
  const float h = chapterHeight * static_cast<float>(chapterCount) + bannerAreaHeight;
  // Positions run from 0 (the top entrance in view) to the bottom of the column in view.
  maxScrollValue = std::max(0.0f, h - viewPortAreaHeight);
  minScrollValue = 0;
  if (scrollRectTransform) scrollRectTransform->SetSizeDelta({scrollRectTransform->sizeDelta().x, h});
  lastUnlockedCategory = BonusCategory::None;
  BonusCategory bottom = BonusCategory::None;
  int number = 1;
  int slot = chapterCount - 1;
  for (auto it = ChapterEntrances.rbegin(); it != ChapterEntrances.rend(); ++it) {
    auto* entrance = it->Get();
    // An inactive entrance uses up neither a slot nor a number, so switched-off chapters leave no
    // gap.
    if (!entrance || !entrance->node().activeSelf()) continue;
    entrance->node().SetAnchoredPosition({0, -(static_cast<float>(slot) + 0.5f) * chapterHeight});
    --slot;
    entrance->UpdateChapterNo(number++);
    if (bottom == BonusCategory::None) bottom = entrance->Category();
    // Overwritten on the way up, so the unlocked entrance nearest the top wins.
    if (entrance->IsUnlocked()) lastUnlockedCategory = entrance->Category();
  }
  // With nothing unlocked the bottom chapter is reported; with no active entrance the result stays
  // None.
  if (lastUnlockedCategory == BonusCategory::None) lastUnlockedCategory = bottom;
}

// Finds the scroll position that puts the entrance in the middle of the viewport, within the
// list's ends. With a viewport of 200 and a range of 0 to 150, an entrance at y -250 gives 250 -
// 100 = 150, and one at y -50 gives -50, clamped to 0.
float BonusMainView::TargetOf(const ChapterEntranceController& entrance) const {
  const float centre = -entrance.node().anchoredPosition().y;
  return std::clamp(centre - viewPortAreaHeight * 0.5f, minScrollValue, maxScrollValue);
}

float BonusMainView::ContentPosition() const {
  return scrollRectTransform ? scrollRectTransform->anchoredPosition().y : 0.0f;
}

void BonusMainView::SetContentPosition(float y) {
  if (!scrollRectTransform) return;
  // Goes through the scroll list when there is one, so that its own position agrees; the content
  // is moved directly only without it. The horizontal position is kept either way.
  if (scrollRect) {
    scrollRect->SetContentPosition({scrollRectTransform->anchoredPosition().x, y});
  } else {
    scrollRectTransform->SetAnchoredPosition({scrollRectTransform->anchoredPosition().x, y});
  }
}

// The earlier focus is stopped first, since two routines moving the same content would each take
// the other for a drag.
void BonusMainView::FocusOnChapter(BonusCategory category, bool phaseFocus) {
  focusHandle_.Stop();
  focusHandle_ = Run(Focus(category, phaseFocus));
}

Routine BonusMainView::Focus(BonusCategory category, bool phaseFocus) {
  co_await NextFrame();
  // Left-over scrolling is stopped, or it would move the content and the glide below would end as
  // if the player had dragged.
  if (scrollRect) scrollRect->Stop();
  const ChapterEntranceController* entrance = nullptr;
  for (const auto& ref : ChapterEntrances) {
    if (ref && ref->node().activeSelf() && ref->Category() == category) entrance = ref.Get();
  }
  // Without a matching active entrance the list goes to its lowest position, where chapter 1
  // stands.
  if (!entrance || category == BonusCategory::None) {
    SetContentPosition(maxScrollValue);
    co_return;
  }
  const float target = TargetOf(*entrance);
  if (!phaseFocus) {
    SetContentPosition(target);
    co_return;
  }
  // The glide starts one entrance further down, so the player sees the new chapter arrive.
  const float start = std::clamp(target + chapterHeight, minScrollValue, maxScrollValue);
  SetContentPosition(start);
  // Read back instead of assumed, because the exact value is compared in the next frame to notice
  // a move made by something else.
  float placed = ContentPosition();
  constexpr float kSeconds = 0.75f;
  // t / kSeconds is the share of the way covered. With 100 to travel, a frame that takes t from
  // 0.74 to 0.76 sets a share of about 1.013, so the list ends some 1.3 past the target.
  for (float t = 0; t / kSeconds < 1;) {
    co_await NextFrame();
    // A drag takes the list over.
    if (ContentPosition() != placed || (scrollRect && scrollRect->IsDragging())) co_return;
    t += static_cast<float>(Clock().deltaTime);
    // The last step is not clamped: it may pass the entrance by a frame's worth.
    SetContentPosition(start + (t / kSeconds) * (target - start));
    placed = ContentPosition();
  }
}

// Draws from the active entrances alone, because Focus would send the category of a hidden one to
// the bottom of the list.
void BonusMainView::FocusOnRandomChapter() {
  std::vector<const ChapterEntranceController*> visible;
  for (const auto& ref : ChapterEntrances) {
    if (ref && ref->node().activeSelf()) visible.push_back(ref.Get());
  }
  if (visible.empty()) return;
  const int index = GlobalRandom().Range(0, static_cast<int>(visible.size()));
  const auto category = visible[static_cast<std::size_t>(index)]->Category();
  Log(LogSeverity::Info, fmt::format("Focusing on {0} at {1}", EnumName(category), index));
  // Passing true makes the list glide to the chapter as it does for a newly promoted one.
  FocusOnChapter(category, true);
}

void BonusMainController::Describe(Type<BonusMainController>& type) { type.Base<Controller<BonusMainView>>(); }

// Pairs entrance i with category i of the level manager, then lays out the column and picks the
// chapter to focus. Entrances must be initialized before UpdateLayout, which reads their active
// state, category and unlock. The focus is only stored here; Open starts it.
void BonusMainController::Initialize() {
  Controller::Initialize();
  auto* view = View();
  auto* levels = LevelManager::Instance();
  if (!view || !levels) return;
  const BonusEntryType rule = EntryRule(specLevelEntryHelper_);
  chapterEntryFee_ = EntryCost();
  const std::string promoted = levels->PromotedChapter();
  const auto* table = LevelRemoteConfig::Instance();
  const bool emojiOn = table && table->emojiLevelsEnabled;
  ChapterList progress;
  if (auto* profile = Profile()) progress = profile->Get<ChapterList>("BonusProgress");
  const auto& infos = levels->CategoryInfos();
  auto* config = levels->GetSpecialChapterConfig();
  BonusCategory promotedCategory = BonusCategory::None;
  int count = 0;
  for (std::size_t i = 0; i < view->ChapterEntrances.size(); ++i) {
    auto* entrance = view->ChapterEntrances[i].Get();
    if (!entrance) continue;
    // More entrances than categories is allowed: the surplus is switched off, and UpdateLayout
    // then passes over it.
    if (i >= infos.size()) {
      entrance->node().SetActive(false);
      continue;
    }
    const BonusCategoryInfo& info = infos[i];
    // A category the profile has no record of keeps this -1 record, so the entrance still learns
    // its category.
    BonusChapter record(info.category, -1);
    if (progress) {
      for (const auto& chapter : *progress)
        if (chapter.Category() == info.category) record = chapter;
    }
    // Emoji chapters need the remote switch and stay off when there is no table; other categories
    // are enabled regardless.
    const bool enabled = info.category != BonusCategory::Emoji || emojiOn;
    entrance->Initialize(record, rule, info.partIndexInMainCategory, enabled,
                         config ? config->StartLevelOf(info.category) : 0, chapterEntryFee_);
    if (!enabled) continue;
    // Counts enabled entrances only, as UpdateLayout takes its slots and the column height from
    // this number.
    ++count;
    // The promoted chapter comes as text and is matched against the enum's name. A disabled
    // category never gets this far, so it cannot take the focus.
    if (promotedCategory == BonusCategory::None && EnumName(info.category) == promoted)
      promotedCategory = info.category;
  }
  BonusCategory fallback = BonusCategory::None;
  // Receives the topmost unlocked category, or the bottom one, for use when no promoted chapter
  // was found.
  view->UpdateLayout(count, fallback);
  if (promotedCategory != BonusCategory::None) {
    Log(LogSeverity::Info, fmt::format("Focusing on promoted category {0}", EnumName(promotedCategory)));
    focusCategory_ = promotedCategory;
    // The glide is kept for the first time a chapter is promoted; after that the list jumps
    // straight to it.
    focusAnimated_ = levels->IsChapterPromotedFirstTime();
  } else {
    Log(LogSeverity::Info, fmt::format("Focusing on default category {0}", EnumName(fallback)));
    focusCategory_ = fallback;
    focusAnimated_ = false;
  }
}

void BonusMainController::Open() {
  Controller::Open();
  // The focus runs once the list is on screen: set up while it is mounted, a routine would end at once.
  if (auto* view = View()) view->FocusOnChapter(focusCategory_, focusAnimated_);
}

void BonusMainController::AddHandlers() {
  auto* view = View();
  if (!view) return;
  view->OnExitButtonClick.Add(LifeToken(), [] {
    if (auto* ui = UIManager::Instance()) ui->ReturnToMap();
  });
  for (const auto& ref : view->ChapterEntrances) {
    if (!ref) continue;
    ref->OnClick.Add(this, &BonusMainController::EnterChapter);
    ref->OnRwClick.Add(this, &BonusMainController::RwClicked);
    ref->OnPayWallClick.Add(this, &BonusMainController::PayWallClicked);
  }
}

void BonusMainController::EnterChapter(BonusCategory category) {
  if (auto* levels = LevelManager::Instance()) levels->PlaySpecialChapter(category, 1);
}

// The list may close during the video, so both the controller and the tapped entrance are tested
// afterwards. The failure callback is empty: the entrance simply keeps its lock.
void BonusMainController::RwClicked(ChapterEntranceController* entrance) {
  Ref<ChapterEntranceController> target(entrance);
  Watch(
      [self = Ref<BonusMainController>(this), target] {
        if (self && target) self->UnlockAndEnter(*target.Get());
      },
      {}, RwType::BonusEntrance);
}

void BonusMainController::PayWallClicked(ChapterEntranceController* entrance) {
  auto* profile = Profile();
  // The coins are taken by the last test, so nothing is charged unless there is an entrance to
  // unlock.
  if (!entrance || !profile || !profile->TryConsumeCoin(chapterEntryFee_)) return;
  UnlockAndEnter(*entrance);
}

// The shared end of both paid ways in. The unlock is recorded before the chapter starts, so it
// holds when the list is next built.
void BonusMainController::UnlockAndEnter(ChapterEntranceController& entrance) {
  entrance.UnlockAfterRewarded();
  EnterChapter(entrance.Category());
}

// --- intro ---

void BonusIntroView::Describe(Type<BonusIntroView>& type) {
  using V = BonusIntroView;
  type.Base<BasePopupView<>>();
  type.Field("TitleText", &V::TitleText);
  type.Field("EntryFeeText", &V::EntryFeeText);
  type.Field("ActiveCategoryImages", &V::ActiveCategoryImages);
  type.Field("continueButton", &V::continueButton);
  type.Field("exitButton", &V::exitButton);
  type.Field("payWallButton", &V::payWallButton);
  type.Field("rwButton", &V::rwButton);
  type.Field("DefaultIntro", &V::DefaultIntro);
  type.Field("RwEntryIntro", &V::RwEntryIntro);
}

BonusIntroView::BonusIntroView() {
  RelayTaps(continueButton, OnContinueButtonClick);
  RelayTaps(exitButton, OnExitClick);
  RelayTaps(payWallButton, OnPayWallButtonClick);
  RelayTaps(rwButton, OnRwButtonClick);
}

// Keeps the number along with the label, so the button check and Pay work from the fee that was
// set here.
void BonusIntroView::SetEntryFee(int fee) {
  entryFee_ = fee;
  entryFeeSet_ = true;
  SetText(EntryFeeText, fmt::format("{0}", fee));
}

void BonusIntroController::Describe(Type<BonusIntroController>& type) { type.Base<Controller<BonusIntroView>>(); }

// The category is settled first, as the pictures, the part number and the title all depend on it.
void BonusIntroController::Initialize() {
  Controller::Initialize();
  auto* view = View();
  auto* levels = LevelManager::Instance();
  const BonusEntryType rule = EntryRule(specLevelEntryHelper_);
  const std::string promoted = levels ? levels->PromotedChapter() : std::string();
  const auto parsed = ParseEnum<BonusCategory>(promoted);
  // A name that matches no category, or None itself, is logged and replaced by Movie, so the page
  // has a chapter to show.
  if (parsed && *parsed != BonusCategory::None) {
    category_ = *parsed;
  } else {
    Log(LogSeverity::Error, promoted + " is not valid.");
    category_ = BonusCategory::Movie;
  }
  if (!view) return;
  if (auto* config = levels ? levels->GetSpecialChapterConfig() : nullptr) {
    for (const auto& image : view->ActiveCategoryImages)
      if (image) image->SetPicture(config->GetSpecialChapterTriviaSprite(category_, true));
  }
  // Stays 0 when the category is not in the level manager's list, and the title then carries no
  // number.
  int part = 0;
  if (levels) {
    for (const auto& info : levels->CategoryInfos())
      if (info.category == category_) part = info.partIndexInMainCategory;
  }
  std::string key;
  std::string fallback;
  SpecialChapterConfig::TryGetTitleTexts(category_, key, fallback);
  SetText(view->TitleText, ChapterTitle(key, fallback, part));
  // Only REWARDED_OR_PAY brings the offer into the intro. Under REWARDED the default intro shows,
  // and the chapter list asks for the video instead.
  const bool paid = rule == BonusEntryType::REWARDED_OR_PAY;
  SetShown(view->DefaultIntro, !paid);
  SetShown(view->RwEntryIntro, paid);
  view->SetEntryFee(EntryCost());
  // Needs the fee set just above; a balance equal to it keeps the button on.
  if (view->payWallButton) view->payWallButton->SetInteractable(Coins() >= view->EntryFee());
}

void BonusIntroController::AddHandlers() {
  auto* view = View();
  if (!view) return;
  view->OnContinueButtonClick.Add(this, &BonusIntroController::Continue);
  view->OnExitClick.Add(this, &BonusIntroController::Exit);
  view->OnPayWallButtonClick.Add(this, &BonusIntroController::Pay);
  view->OnRwButtonClick.Add(this, &BonusIntroController::WatchVideo);
}

// The plain button, the coin payment and the watched video all end here. Without a UI manager the
// intro stays open.
void BonusIntroController::Continue() {
  auto* ui = UIManager::Instance();
  if (!ui) return;
  ui->SetGuiState(BonusCategoryInfo::IsBlackFriday(category_) ? GuiState::SpecialLevelBlackFriday
                                                              : GuiState::SpecialLevelMain);
  // The chapter list stands over the intro's place on the stack; the intro only closes.
  SetToUnmountOnClose = true;
  Close();
}

void BonusIntroController::Exit() { UIManager::Finish(*this); }

void BonusIntroController::Pay() {
  auto* profile = Profile();
  auto* view = View();
  if (!profile || !view || !profile->TryConsumeCoin(view->EntryFee())) return;
  // Recorded before Continue opens the list, whose entrances read it and then show the chapter as
  // free.
  if (auto* levels = LevelManager::Instance()) levels->SetBonusCategoryUnlockedWithRwOrPay(category_);
  Continue();
}

// A failed video has no callback, so the intro stays open with both ways to pay. On success the
// unlock is recorded before the list opens, as in Pay.
void BonusIntroController::WatchVideo() {
  Watch(
      [self = Ref<BonusIntroController>(this)] {
        if (!self) return;
        if (auto* levels = LevelManager::Instance()) levels->SetBonusCategoryUnlockedWithRwOrPay(self->Category());
        self->Continue();
      },
      {}, RwType::BonusEntranceIntro);
}

// --- the two video offers ---

void BonusOfferView::Describe(Type<BonusOfferView>& type) {
  using V = BonusOfferView;
  type.Base<BasePopupView<>>();
  type.Field("claimButton", &V::claimButton);
  type.Field("noThanksButton", &V::noThanksButton);
  type.Field("NoThanksView", &V::NoThanksView);
  type.Field("levelText", &V::levelText);
}

BonusOfferView::BonusOfferView() {
  RelayTaps(claimButton, OnClaimButtonClick);
  RelayTaps(noThanksButton, OnNoClick);
}

// Each time the handlers are added the wait starts over, so a reopened offer holds the button back
// again.
void BonusOfferView::AddHandlers() { HoldNoThanks(); }

void BonusOfferView::OnUpdate() {
  BasePopupView::OnUpdate();
  // Counted here rather than in a routine: the screen is set up while it is mounted, and routines end with the
  // mount's deactivation.
  if (!NoThanksView || NoThanksView->activeSelf()) return;
  // Unscaled time goes on counting even when the game's time scale is 0.
  shownFor_ += Clock().unscaledDeltaTime;
  // At 0.1 s a frame this takes about 30 frames; once the button is active, the test above ends
  // the counting.
  if (shownFor_ >= kNoThanksDelay) NoThanksView->SetActive(true);
}

void BonusOfferView::HoldNoThanks() {
  shownFor_ = 0;
  if (NoThanksView) NoThanksView->SetActive(false);
}

void BonusFetchProgressController::Describe(Type<BonusFetchProgressController>& type) {
  type.Base<Controller<BonusOfferView>>();
}

void BonusFetchProgressController::OnCreate() {
  Controller::OnCreate();
  AudioManager::Vibrate(VibrationType::Soft);
}

// Has to be given the level before the player can answer, as Claim passes this number on to the
// level manager. It is stored even when there is no view to show it.
void BonusFetchProgressController::Initialize(BonusCategory category, int levelNo) {
  bonusCategory_ = category;
  bonusLevelNo_ = levelNo;
  if (auto* view = View()) SetText(view->levelText, LocalizationManager::LocalizedLevelText(levelNo));
}

void BonusFetchProgressController::AddHandlers() {
  auto* view = View();
  if (!view) return;
  view->OnClaimButtonClick.Add(this, &BonusFetchProgressController::Claim);
  view->OnNoClick.Add(this, &BonusFetchProgressController::No);
}

void BonusFetchProgressController::Claim() {
  Watch(
      [self = Ref<BonusFetchProgressController>(this)] {
        if (!self) return;
        // Set before the popup finishes, so whatever takes over finds the level already in place.
        if (auto* levels = LevelManager::Instance()) levels->SetBonusLevel(self->LevelNo());
        UIManager::Finish(*self.Get());
      },
      {}, RwType::BonusFetch);
}

// Declining sets the bonus level to 1, whereas a watched video sets the level named on the offer.
void BonusFetchProgressController::No() {
  if (auto* view = View()) Pulse(view->NoThanksView);
  if (auto* levels = LevelManager::Instance()) levels->SetBonusLevel(1);
  UIManager::Finish(*this);
}

void BonusSecondChanceController::Describe(Type<BonusSecondChanceController>& type) {
  type.Base<Controller<BonusOfferView>>();
}

void BonusSecondChanceController::AddHandlers() {
  auto* view = View();
  if (!view) return;
  view->OnClaimButtonClick.Add(this, &BonusSecondChanceController::Claim);
  view->OnNoClick.Add(this, &BonusSecondChanceController::No);
}

// A watched video does no more than close the offer; declining leaves for the map instead.
void BonusSecondChanceController::Claim() {
  Watch(
      [self = Ref<BonusSecondChanceController>(this)] {
        if (self) UIManager::Finish(*self.Get());
      },
      {}, RwType::BonusSecond);
}

void BonusSecondChanceController::No() {
  if (auto* view = View()) Pulse(view->NoThanksView);
  if (auto* ui = UIManager::Instance()) ui->ReturnToMap();
}

// --- success ---

void BonusSuccessView::Describe(Type<BonusSuccessView>& type) {
  type.Base<BasePopupView<>>();
  type.Field("continueButton", &BonusSuccessView::continueButton);
}

BonusSuccessView::BonusSuccessView() { RelayTaps(continueButton, OnClick); }

void BonusSuccessController::Describe(Type<BonusSuccessController>& type) { type.Base<Controller<BonusSuccessView>>(); }

void BonusSuccessController::Initialize() {
  Controller::Initialize();
  if (auto* audio = AudioManager::Instance()) audio->PlaySfx("WinPanelClap");
}

void BonusSuccessController::AddHandlers() {
  if (auto* view = View()) view->OnClick.Add(this, &BonusSuccessController::Continue);
}

// Leads to the map, either directly or by way of an offer popup when the helper has one enabled.
void BonusSuccessController::Continue() {
  auto* ui = UIManager::Instance();
  if (!ui) return;
  // Built anew on each tap, so the choice is made at the moment the player continues.
  const WinLevelOfferHelper offer;
  if (!offer.IsEnabled) {
    ui->ReturnToMap();
    return;
  }
  ui->SetGuiState(GuiState::None, HeadGuiState::None);
  auto* popup = ui->SetGuiStateAs<FreeHintSkipController>(offer.RequiredGuiState);
  // Null when the required state does not open a screen of this type. The states have just been
  // cleared, so the map is opened to avoid leaving the player without a screen.
  if (!popup) {
    ui->ReturnToMap();
    return;
  }
  // The callback ignores its result, so the map follows whichever way the popup ends.
  popup->SetForReward(
      offer.ActiveReward,
      [](bool) {
        if (auto* manager = UIManager::Instance()) manager->ReturnToMap();
      },
      true);
}

// --- story intro ---

void OstrelsJourneyIntroView::Describe(Type<OstrelsJourneyIntroView>& type) {
  type.Base<BasePopupView<>>();
  type.Field("TitleText", &OstrelsJourneyIntroView::TitleText);
  type.Field("IntroText", &OstrelsJourneyIntroView::IntroText);
  type.Field("ContinueButton", &OstrelsJourneyIntroView::ContinueButton);
}

OstrelsJourneyIntroView::OstrelsJourneyIntroView() { RelayTaps(ContinueButton, OnContinueClick); }

void OstrelsJourneyIntroController::Describe(Type<OstrelsJourneyIntroController>& type) {
  type.Base<Controller<OstrelsJourneyIntroView>>();
}

// Episodes are numbered from question id 501: id 503 gives 503 - 500, episode 3, on a second line
// below the title.
std::string OstrelsJourneyIntroController::Title(int questionId) {
  return LocalizationManager::Get("OstrelsJourney", "OSTREL'S JOURNEY") + "\n" +
         LocalizationManager::Get("Episode", "EPISODE") + " " + std::to_string(questionId - 500);
}

void OstrelsJourneyIntroController::Initialize(int levelNo, int questionId) {
  // Stored before the view check, because Continue needs the level even if no text could be shown.
  levelNo_ = levelNo;
  auto* view = View();
  if (!view) return;
  // The same colour as in FadeTexts but with alpha 0, so the texts begin invisible and only their
  // opacity changes.
  constexpr Color kClear{0x2D / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f, 0};
  if (view->TitleText) view->TitleText->SetColor(kClear);
  if (view->IntroText) view->IntroText->SetColor(kClear);
  // Question 503 looks up "Intro503"; the key is its own fallback and appears as the text when no
  // translation exists.
  const std::string introKey = "Intro" + std::to_string(questionId);
  SetText(view->IntroText, LocalizationManager::Get(introKey, introKey));
  SetText(view->TitleText, Title(questionId));
  // Started last, when both texts are already written and transparent.
  Run(FadeTexts());
}

// Waits half a second, then raises the alpha from 0 to 1 over another half second of unscaled
// time; at t = 0.25 it is 0.5.
Routine OstrelsJourneyIntroController::FadeTexts() {
  co_await RealSeconds(0.5);
  for (float t = 0; t < 0.5f; t += static_cast<float>(Clock().unscaledDeltaTime)) {
    // Fetched again in every pass, since the view may go away while the routine waits for a frame.
    auto* view = View();
    if (!view) co_return;
    const Color ink{0x2D / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f, std::min(1.0f, t / 0.5f)};
    if (view->TitleText) view->TitleText->SetColor(ink);
    if (view->IntroText) view->IntroText->SetColor(ink);
    co_await NextFrame();
  }
  // The loop ends before it draws alpha 1: a last pass at t = 0.48 leaves 0.96. This step makes
  // the texts fully opaque.
  if (auto* view = View()) {
    const Color ink{0x2D / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f, 1};
    if (view->TitleText) view->TitleText->SetColor(ink);
    if (view->IntroText) view->IntroText->SetColor(ink);
  }
}

void OstrelsJourneyIntroController::AddHandlers() {
  if (auto* view = View()) view->OnContinueClick.Add(this, &OstrelsJourneyIntroController::Continue);
}

// Relies on Initialize having stored the level. The level is started before the popup closes.
void OstrelsJourneyIntroController::Continue() {
  if (auto* levels = LevelManager::Instance()) levels->PlayLevel(levelNo_);
  UIManager::Finish(*this);
}

}  // namespace tessarel
