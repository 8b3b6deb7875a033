// The bonus chapters' screens: the chapter list with one entrance per chapter, the intro of a newly opened chapter, the
// offer to continue where the player got to, the second chance after a miss, the chapter's success page, and the
// story intro before a story level.
#pragma once

#include <string>
#include <vector>

#include "app/config/variant_helpers.h"
#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "device/screens/popup_view.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "profile/models/bonus_category.h"
#include "profile/models/level.h"

namespace tessarel {

namespace ui {
class Button;
class Image;
class Label;
class ScrollList;
}  // namespace ui

class BonusCategoryInfo;

/// One chapter on the chapter list: its picture, title and progress, locked until the map reaches its start level, and
/// then, for a first entry the remote rule asks to be paid, a video or a coin lock.
class ChapterEntranceController final : public Component {
 public:
  static void Describe(Type<ChapterEntranceController>& type);

  int ChapterNoInDisplay = 1;
  Ref<ui::Image> activeCategoryImage;
  Ref<ui::Image> passiveCategoryImage;
  Ref<ui::Image> titleRibbonImage;
  Ref<ui::Label> titleText;
  Ref<ui::Label> lockText;
  Ref<ui::Label> progressText;
  Ref<ui::Label> chapterNoText;
  Ref<ui::Label> entryFeeText;
  Ref<ui::Button> entranceButton;
  Ref<ui::Button> rwClaimButton;
  Ref<ui::Button> rwClaimButton2;
  Ref<ui::Button> paywallClaimButton;
  Ref<Node> chapterStatusInfo;
  std::vector<Ref<Node>> lockContent;
  std::vector<Ref<Node>> unlockContent;
  Ref<Node> rewardedLock;
  Ref<Node> rewardedAndPayWallLock;

  Event<BonusCategory> OnClick;
  Event<ChapterEntranceController*> OnRwClick;
  Event<ChapterEntranceController*> OnPayWallClick;

  void Initialize(const BonusChapter& chapterInfo, BonusEntryType entryType, int categoryPartIndex, bool isEnabled,
                  int chapterStartLevel, int chapterEntryFee);
  /// The first entry was paid: remembered for good, and the lock goes.
  void UnlockAfterRewarded();
  void UpdateChapterNo(int number);

  BonusCategory Category() const { return chapterInfo_.Category(); }
  bool IsUnlocked() const { return isUnLocked_; }
  bool IsEnabled() const { return enabled_; }
  BonusEntryType CurrentEntryType() const { return currentEntryType_; }
  int CurrentProgress() const { return currentProgress_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void RefreshTexts();
  void EntranceClicked();
  void RwClicked();
  void PayWallClicked();

  BonusChapter chapterInfo_;
  bool isUnLocked_ = false;
  bool enabled_ = false;
  BonusEntryType currentEntryType_ = BonusEntryType::DEFAULT;
  int currentProgress_ = -1;
  int categoryPart_ = 0;
  std::string titleLocalizationKey_;
  std::string titleFallback_;
};

/// The chapter list: a tall scrolling column of entrances, numbered from the bottom.
class BonusMainView final : public EmptyView<> {
 public:
  static void Describe(Type<BonusMainView>& type);
  BonusMainView();

  std::vector<Ref<ChapterEntranceController>> ChapterEntrances;
  float chapterHeight = 1132;
  float bannerAreaHeight = 602.77f;
  float viewPortAreaHeight = 100;
  float maxScrollValue = 0;
  float minScrollValue = 0;
  int activeChapterCount = 0;
  Ref<Node> scrollRectTransform;
  Ref<ui::ScrollList> scrollRect;
  Ref<ui::Button> exitButton;

  Event<> OnExitButtonClick;

  /// Sizes the column for `chapterCount` visible entrances, lays them out and numbers them from the bottom. The
  /// default focus is the top-most unlocked one, else the bottom one; None when nothing shows.
  void UpdateLayout(int chapterCount, BonusCategory& lastUnlockedCategory);
  /// Scrolls to the chapter's entrance; with `phaseFocus` it glides there from one entrance below, unless a drag
  /// takes over.
  void FocusOnChapter(BonusCategory category, bool phaseFocus);
  void FocusOnRandomChapter();
  /// The content position that shows an entrance in the middle of the window.
  float TargetOf(const ChapterEntranceController& entrance) const;
  float ContentPosition() const;

 protected:
  void RemoveHandlers() override;

 private:
  Routine Focus(BonusCategory category, bool phaseFocus);
  void SetContentPosition(float y);
  RoutineHandle focusHandle_;
};

class BonusMainController final : public Controller<BonusMainView> {
 public:
  static void Describe(Type<BonusMainController>& type);

  void Initialize() override;
  void AddHandlers() override;
  void Open() override;
  int ChapterEntryFee() const { return chapterEntryFee_; }

 private:
  void EnterChapter(BonusCategory category);
  void RwClicked(ChapterEntranceController* entrance);
  void PayWallClicked(ChapterEntranceController* entrance);
  void UnlockAndEnter(ChapterEntranceController& entrance);

  SpecLevelEntryVariantHelper specLevelEntryHelper_;
  int chapterEntryFee_ = 100;
  BonusCategory focusCategory_ = BonusCategory::None;
  bool focusAnimated_ = false;
};

/// The intro of a chapter that has just opened on the map.
class BonusIntroView final : public BasePopupView<> {
 public:
  static void Describe(Type<BonusIntroView>& type);
  BonusIntroView();

  Ref<ui::Label> TitleText;
  Ref<ui::Label> EntryFeeText;
  std::vector<Ref<ui::Image>> ActiveCategoryImages;
  Ref<ui::Button> continueButton;
  Ref<ui::Button> exitButton;
  Ref<ui::Button> payWallButton;
  Ref<ui::Button> rwButton;
  Ref<Node> DefaultIntro;
  Ref<Node> RwEntryIntro;

  Event<> OnContinueButtonClick;
  Event<> OnExitClick;
  Event<> OnPayWallButtonClick;
  Event<> OnRwButtonClick;

  /// 100 until set; setting it writes it into the fee label.
  int EntryFee() const { return entryFeeSet_ ? entryFee_ : 100; }
  void SetEntryFee(int fee);

 private:
  int entryFee_ = 100;
  bool entryFeeSet_ = false;
};

class BonusIntroController final : public Controller<BonusIntroView> {
 public:
  static void Describe(Type<BonusIntroController>& type);

  void Initialize() override;
  void AddHandlers() override;
  BonusCategory Category() const { return category_; }

 private:
  void Continue();
  void Exit();
  void Pay();
  void WatchVideo();

  SpecLevelEntryVariantHelper specLevelEntryHelper_;
  BonusCategory category_ = BonusCategory::Movie;
};

/// The two video offers after a chapter's set-up or miss: a claim button, and a "no thanks" that shows after 3 s.
class BonusOfferView final : public BasePopupView<> {
 public:
  static void Describe(Type<BonusOfferView>& type);
  BonusOfferView();

  Ref<ui::Button> claimButton;
  Ref<ui::Button> noThanksButton;
  Ref<Node> NoThanksView;
  Ref<ui::Label> levelText;

  Event<> OnClaimButtonClick;
  Event<> OnNoClick;

  /// Hides "no thanks" again for the next 3 s (every opening does).
  void HoldNoThanks();

 protected:
  void AddHandlers() override;
  void OnUpdate() override;

 private:
  double shownFor_ = 0;
};

/// Offers to continue a chapter where the player got to before.
class BonusFetchProgressController final : public Controller<BonusOfferView> {
 public:
  static void Describe(Type<BonusFetchProgressController>& type);

  using Controller::Initialize;
  void Initialize(BonusCategory category, int levelNo);
  void AddHandlers() override;
  int LevelNo() const { return bonusLevelNo_; }

 protected:
  void OnCreate() override;

 private:
  void Claim();
  void No();

  BonusCategory bonusCategory_ = BonusCategory::None;
  int bonusLevelNo_ = 1;
};

/// A second go at a missed chapter level, for a video.
class BonusSecondChanceController final : public Controller<BonusOfferView> {
 public:
  static void Describe(Type<BonusSecondChanceController>& type);

  void AddHandlers() override;

 private:
  void Claim();
  void No();
};

/// The chapter's ten levels are done.
class BonusSuccessView final : public BasePopupView<> {
 public:
  static void Describe(Type<BonusSuccessView>& type);
  BonusSuccessView();

  Ref<ui::Button> continueButton;
  Event<> OnClick;
};

class BonusSuccessController final : public Controller<BonusSuccessView> {
 public:
  static void Describe(Type<BonusSuccessController>& type);

  void Initialize() override;
  void AddHandlers() override;

 private:
  void Continue();
};

/// The story intro of a story level: the series' name with the episode number, and the episode's opening lines.
class OstrelsJourneyIntroView final : public BasePopupView<> {
 public:
  static void Describe(Type<OstrelsJourneyIntroView>& type);
  OstrelsJourneyIntroView();

  Ref<ui::Label> TitleText;
  Ref<ui::Label> IntroText;
  Ref<ui::Button> ContinueButton;
  Event<> OnContinueClick;
};

class OstrelsJourneyIntroController final : public Controller<OstrelsJourneyIntroView> {
 public:
  static void Describe(Type<OstrelsJourneyIntroController>& type);

  using Controller::Initialize;
  void Initialize(int levelNo, int questionId);
  void AddHandlers() override;
  /// "OSTREL'S JOURNEY", a line break and "EPISODE n" with n = questionId - 500.
  static std::string Title(int questionId);

 private:
  void Continue();
  Routine FadeTexts();

  int levelNo_ = 0;
};

}  // namespace tessarel
