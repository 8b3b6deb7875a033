// The premium screen: the weekly membership in one of several page designs, chosen at random on the first opening of a
// run and then in turn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "app/config/variant_helpers.h"
#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "engine/scene/event.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

class AsyncProcessPopupController;
struct PurchaseInfo;

/// What led the player to the membership offer.
enum class SubsOrigin { VipButton = 0, SkipButton = 1, HintButton = 2, LevelUpButton = 3 };

/// The page designs; each design sends its own purchase tag.
enum class PremiumDesign { Purple = 0, Yellow = 1 };

/// The purchase tags of an origin ("subs_from_menu", ...) and of a design ("premium_purple", ...).
std::string_view SubsOriginTag(SubsOrigin origin);
std::string_view PremiumDesignTag(PremiumDesign design);

class PremiumModel final : public BaseModel {
 protected:
  void Initialize() override {}
};

/// The screen's frame: the root the design is placed under, and the purchase popups.
class PremiumView final : public EmptyView<PremiumModel> {
 public:
  static void Describe(Type<PremiumView>& type);

  Ref<AsyncProcessPopupController> asyncPopupController;
  /// Where the design's page goes; the content root when the template names none.
  Ref<Node> rootTransform;
  Node* RootTransform() const;

 protected:
  void AddHandlers() override {}
  void RemoveHandlers() override {}
};

/// One page design: the price and the terms, and the subscribe, restore, privacy, terms and back buttons, each raising
/// its event. Every button and text is optional.
class PremiumContentController final : public Component {
 public:
  static void Describe(Type<PremiumContentController>& type);

  Ref<ui::Label> PriceText;
  Ref<ui::Label> DisclaimerText;
  Ref<ui::Button> SubscribeButton;
  Ref<ui::Button> RestoreButton;
  Ref<ui::Button> PrivacyPolicyButton;
  Ref<ui::Button> TermsOfServiceButton;
  Ref<ui::Button> BackButton;
  /// The perks that only hold while a skip or a hint costs something.
  Ref<Node> skipCostDecreaseInfo;
  Ref<Node> hintCostDecreaseInfo;
  /// Every perk in display order, all on the same anchors: the shown ones take the places of the first ones, so a
  /// hidden perk leaves no gap.
  std::vector<Ref<Node>> perks;
  SkipVariantHelper skipVariantHelper;
  HintVariantHelper hintVariantHelper;

  Event<> OnSubscribeButtonClick;
  Event<> OnRestoreButtonClick;
  Event<> OnPrivacyPolicyButtonClick;
  Event<> OnTermsOfServiceButtonClick;
  Event<> OnBackButtonClick;

 protected:
  void OnCreate() override;

 private:
  void SubscribeClicked() { OnSubscribeButtonClick.Raise(); }
  void RestoreClicked() { OnRestoreButtonClick.Raise(); }
  void PrivacyClicked() { OnPrivacyPolicyButtonClick.Raise(); }
  void TermsClicked() { OnTermsOfServiceButtonClick.Raise(); }
  void BackClicked() { OnBackButtonClick.Raise(); }
  void PlacePerks();

  std::vector<glm::vec2> perkPlaces_;
};

/// Sells the weekly membership. Each new screen takes the next design; the first of a run is picked at random.
class PremiumController final : public Controller<PremiumView, PremiumModel> {
 public:
  static void Describe(Type<PremiumController>& type);

  /// Set by whoever opens the screen.
  static inline SubsOrigin Origin = SubsOrigin::VipButton;
  /// The design of the page shown last: Yellow for index 1, else Purple.
  static PremiumDesign Design();
  /// -1 until the first opening of the run.
  static int ActiveContentPageIndex() { return _activeContentPageIndex; }
  /// Forgets the run's design choice (tests).
  static void ResetDesignChoice() { _activeContentPageIndex = -1; }

  /// The page templates, one per design, in the order of PremiumDesign.
  std::vector<std::string> PremiumPageVariants;
  PremiumContentController* ActiveContentPage() const { return _activeContentPage.Get(); }

  void Initialize() override;
  void AddHandlers() override {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
  void Restore();
  void Back();
  void OnPurchase(const PurchaseInfo& info);

  static inline int _activeContentPageIndex = -1;
  Ref<PremiumContentController> _activeContentPage;
};

}  // namespace tessarel
