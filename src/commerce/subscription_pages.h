// The parts of the after-splash membership pages: the page kinds and their order, the player's answers, one
// questionnaire page and the row of page dots.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"

namespace tessarel {

namespace ui {
class Button;
class Graphic;
}  // namespace ui

class MultipleChoiceSelectionController;

/// The kinds of page; the view holds one page per kind at the index of its value.
enum class SubscriptionPageType : std::int32_t {
  NONE = -1,
  Intro1 = 0,
  Intro2 = 1,
  Intro3 = 2,
  PrimaryGoal = 3,
  ImprovementAreas = 4,
  GenderSelection = 5,
  AgeSelection = 6,
  DailyGoal = 7,
  FinalPage = 8,
  IntroWithCreative = 9,
};

bool IsIntroPage(SubscriptionPageType type);

/// The questionnaire's answers; indices start at -1 and texts empty.
struct SubUserProfile {
  int PrimaryGoalIndex = -1;
  std::string PrimaryGoal;
  std::vector<bool> ImprovementAreasSelection;
  std::string ImprovementAreas;
  int GenderIndex = -1;
  std::string Gender;
  int AgeIndex = -1;
  std::string Age;
  int DailyGoalIndex = -1;
  std::string DailyGoal;

  bool IsFemale() const { return GenderIndex == 1; }
  bool IsOlderThan25() const { return AgeIndex > 1; }
  /// The answers' texts, one a line.
  std::string Text() const;
};

/// The pages in display order, read from a text of digits: each character is the page kind of its digit, or of its
/// position when it is no digit; kinds outside the questionnaire and repeats are logged and left out. The paywall
/// always comes last, and any position past the end shows it.
class SubscriptionPageIndexSequenceHelper {
 public:
  /// Built from `order` on first use.
  SubscriptionPageType GetUpdatedIndex(int position, std::string_view order);
  static std::vector<SubscriptionPageType> Build(std::string_view order);

 private:
  std::vector<SubscriptionPageType> indexList;
  bool built_ = false;
};

/// One questionnaire page: its choices (none on intro pages and the paywall) and an optional skip button.
class SubscriptionPageController final : public Component {
 public:
  static void Describe(Type<SubscriptionPageController>& type);

  /// One flag per option; empty without choices.
  std::vector<bool> CurrentSelections() const;
  /// The first option that is on; -1 when none is or without choices.
  int SelectionIfSingleChoice() const;
  /// The texts of the options that are on, joined by ",".
  std::string Selection() const;

  Ref<MultipleChoiceSelectionController> selectionController;
  Ref<ui::Button> skipButton;
  SubscriptionPageType pageType = SubscriptionPageType::NONE;
  Event<> OnSkipButtonClick;

 protected:
  void OnCreate() override;

 private:
  void SkipClicked() { OnSkipButtonClick.Raise(); }
};

/// The page dots: the first dot is cloned as needed and the shown ones are centred; the active one takes `activeColor`,
/// the others `passiveColor`.
class ThreePointPageIndexerController final : public Component {
 public:
  static void Describe(Type<ThreePointPageIndexerController>& type);

  int ActiveIndex() const { return activeIndex; }
  /// Out of range: a warning, and nothing changes.
  void SetActiveIndex(int index);
  /// Re-applies the current index.
  void SetActiveIndex();
  int MaxIndexCount() const { return _maxIndexCount; }
  /// Grows the row to `count` dots; a smaller count shows fewer dots but is not kept.
  void SetMaxIndexCount(int count);

  std::vector<Ref<ui::Graphic>> points;
  Color activeColor{1, 0.79f, 0.24f, 1};
  Color passiveColor{1, 1, 1, 0.5f};
  int activeIndex = 0;
  int _maxIndexCount = 3;
  /// The distance between the centres of two dots; the shown dots are centred on the row.
  float spacing = 64;

 private:
  void Recolour(int shown);
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::SubscriptionPageType, {tessarel::SubscriptionPageType::NONE, "NONE"},
                    {tessarel::SubscriptionPageType::Intro1, "Intro1"},
                    {tessarel::SubscriptionPageType::Intro2, "Intro2"},
                    {tessarel::SubscriptionPageType::Intro3, "Intro3"},
                    {tessarel::SubscriptionPageType::PrimaryGoal, "PrimaryGoal"},
                    {tessarel::SubscriptionPageType::ImprovementAreas, "ImprovementAreas"},
                    {tessarel::SubscriptionPageType::GenderSelection, "GenderSelection"},
                    {tessarel::SubscriptionPageType::AgeSelection, "AgeSelection"},
                    {tessarel::SubscriptionPageType::DailyGoal, "DailyGoal"},
                    {tessarel::SubscriptionPageType::FinalPage, "FinalPage"},
                    {tessarel::SubscriptionPageType::IntroWithCreative, "IntroWithCreative"});
