/*
 * Turns a text of digits into the order of the membership pages, reads the player's choices off a
 * page and lays out the row of page dots. The order is built on the first lookup and only indexed
 * after that. Changes to the dot count and to the active dot both end in one layout step over the
 * whole row, so position, visibility and colour stay in agreement.
 */
#include "commerce/subscription_pages.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include "app/widgets/choice_controls.h"
#include "core/logging/extensions.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

TESSAREL_REGISTER(SubscriptionPageController);
TESSAREL_REGISTER(ThreePointPageIndexerController);

bool IsIntroPage(SubscriptionPageType type) {
  return type == SubscriptionPageType::Intro1 || type == SubscriptionPageType::Intro2 ||
         type == SubscriptionPageType::Intro3 || type == SubscriptionPageType::IntroWithCreative;
}

std::string SubUserProfile::Text() const {
  // An unanswered question leaves its line empty, so the later answers keep their places.
  return PrimaryGoal + "\n" + ImprovementAreas + "\n" + Gender + "\n" + Age + "\n" + DailyGoal;
}

// --- page order -------------------------------------------------------------------------------------------------

std::vector<SubscriptionPageType> SubscriptionPageIndexSequenceHelper::Build(std::string_view order) {
  // The text can name kinds 0 to 7 only: 8, the paywall, is appended at the end, and 9 is rejected
  // like any other value out of range.
  constexpr int lowest = static_cast<int>(SubscriptionPageType::Intro1);
  constexpr int highest = static_cast<int>(SubscriptionPageType::DailyGoal);
  std::vector<SubscriptionPageType> list;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const char c = order[i];
    // For "3x3" the values are 3, then 1 from the position of "x", then 3 again, which is dropped
    // as a repeat; the list becomes PrimaryGoal, Intro2, FinalPage.
    const int value = c >= '0' && c <= '9' ? c - '0' : static_cast<int>(i);
    if (value < lowest || value > highest) {
      Extensions::Log(std::out_of_range(fmt::format("Index {0} is out of range, will be ignored.", value)));
      continue;
    }
    const auto type = static_cast<SubscriptionPageType>(value);
    if (std::find(list.begin(), list.end(), type) != list.end()) {
      Extensions::Log(std::invalid_argument(fmt::format("Index {0} repeats, will be ignored.", EnumName(type))));
      continue;
    }
    list.push_back(type);
  }
  // Appended whatever the text held, so even an empty order gives a list of one page and the clamp
  // in GetUpdatedIndex has a valid upper bound.
  list.push_back(SubscriptionPageType::FinalPage);
  return list;
}

SubscriptionPageType SubscriptionPageIndexSequenceHelper::GetUpdatedIndex(int position, std::string_view order) {
  // Once the list is built, `order` is ignored; a different text needs a new helper.
  if (!built_) {
    indexList = Build(order);
    built_ = true;
  }
  const int last = static_cast<int>(indexList.size()) - 1;
  // With three pages, position 5 gives index 2, the paywall, and position -1 gives index 0.
  return indexList[static_cast<std::size_t>(std::clamp(position, 0, last))];
}

// --- one page ---------------------------------------------------------------------------------------------------

void SubscriptionPageController::Describe(Type<SubscriptionPageController>& type) {
  type.Field("selectionController", &SubscriptionPageController::selectionController);
  type.Field("skipButton", &SubscriptionPageController::skipButton);
  type.Field("SubscriptionPageType", &SubscriptionPageController::pageType);
}

void SubscriptionPageController::OnCreate() {
  if (skipButton) skipButton->clicked.Add(this, &SubscriptionPageController::SkipClicked);
}

std::vector<bool> SubscriptionPageController::CurrentSelections() const {
  return selectionController ? selectionController->ActiveIndexList() : std::vector<bool>{};
}

int SubscriptionPageController::SelectionIfSingleChoice() const {
  return selectionController ? selectionController->ActiveSelectionIfSingleChoice() : -1;
}

std::string SubscriptionPageController::Selection() const {
  return selectionController ? selectionController->ActiveSelection() : std::string();
}

// --- page dots --------------------------------------------------------------------------------------------------

void ThreePointPageIndexerController::Describe(Type<ThreePointPageIndexerController>& type) {
  type.Field("points", &ThreePointPageIndexerController::points);
  type.Field("activeColor", &ThreePointPageIndexerController::activeColor);
  type.Field("passiveColor", &ThreePointPageIndexerController::passiveColor);
  type.Field("activeIndex", &ThreePointPageIndexerController::activeIndex);
  type.Field("_maxIndexCount", &ThreePointPageIndexerController::_maxIndexCount);
  type.Field("spacing", &ThreePointPageIndexerController::spacing);
}

void ThreePointPageIndexerController::SetMaxIndexCount(int count) {
  // A smaller count skips this block and leaves _maxIndexCount alone: after a row of 3, a count of
  // 2 shows two dots until the next valid SetActiveIndex lays out three again.
  if (count > _maxIndexCount) {
    if (!points.empty() && points.front()) {
      // Refers to the node, not to the element of `points`, because emplace_back may move the
      // elements while the loop still clones from it.
      Node& first = points.front()->node();
      while (static_cast<int>(points.size()) < count && first.parent()) {
        Node& copy = first.parent()->Adopt(first.Clone());
        points.emplace_back(copy.Get<ui::Graphic>());
      }
    }
    _maxIndexCount = count;
  }
  Recolour(count);
}

void ThreePointPageIndexerController::SetActiveIndex(int index) {
  if (index >= _maxIndexCount || index < 0) {
    Extensions::Warning(*this, fmt::format("Index is out of range: {0}", index));
    return;
  }
  activeIndex = index;
  Recolour(_maxIndexCount);
}

// The field can also be filled from outside, so its value passes the same range check.
void ThreePointPageIndexerController::SetActiveIndex() { SetActiveIndex(activeIndex); }

void ThreePointPageIndexerController::Recolour(int shown) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i]) continue;
    const int index = static_cast<int>(i);
    points[i]->node().SetActive(index < shown);
    // Dividing as float keeps even rows centred: with spacing 64, three dots sit at -64, 0 and 64,
    // two at -32 and 32.
    const float offset = (static_cast<float>(index) - static_cast<float>(shown - 1) / 2) * spacing;
    points[i]->node().SetAnchoredPosition({offset, 0});
    points[i]->SetColor(index == activeIndex ? activeColor : passiveColor);
  }
}

}  // namespace tessarel
