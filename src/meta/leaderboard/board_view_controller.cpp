/*
 * Shows a long ranked list with a few reused row nodes. RefreshLayout derives the row height from
 * the view and fills the pool. Focus runs a routine that moves the content, and after each move
 * CheckBorders works out the overlapped ranks, returns the rows outside them to the pool and
 * places rows for the missing ranks. Between calls a row is either in `pool` or in
 * `allocatedItems`, and listeners hear of each change. The layout values must be set first,
 * because a row height of 0 yields an empty range.
 */
#include "meta/leaderboard/board_view_controller.h"

#include <algorithm>
#include <cmath>

#include "core/logging/extensions.h"
#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/templates/template_library.h"

namespace tessarel {

TESSAREL_REGISTER(BoardViewController);

void BoardViewController::Describe(Type<BoardViewController>& type) {
  type.Field("refresh", &BoardViewController::refresh);
  type.Field("preload", &BoardViewController::preload);
  type.Field("limitWithPreloaded", &BoardViewController::limitWithPreloaded);
  type.Field("boardLength", &BoardViewController::boardLength);
  type.Field("displayedItemCount", &BoardViewController::displayedItemCount);
  type.Field("boardItemPrefab", &BoardViewController::boardItemPrefab);
  type.Field("viewArea", &BoardViewController::viewArea);
  type.Field("contentArea", &BoardViewController::contentArea);
  type.Field("cacheParent", &BoardViewController::cacheParent);
  type.Field("unitItemHeight", &BoardViewController::unitItemHeight);
  type.Field("viewAreaConstant", &BoardViewController::viewAreaConstant);
}

void BoardViewController::OnCreate() {
  if (refresh) RefreshLayout();
}

void BoardViewController::RefreshLayout() {
  if (!viewArea || !contentArea || displayedItemCount <= 0) {
    Extensions::Error(*this, "The list needs a view area, a content area and a row count.");
    return;
  }
  const glm::vec2 view = viewArea->Size();
  unitItemHeight = view.y / static_cast<float>(displayedItemCount);
  // Half a view plus half a row is the farthest a row's centre can lie from the view's centre
  // while the row still touches the view: 250 + 50 = 300 for five rows in a view 500 high.
  viewAreaConstant = view.y * 0.5f + unitItemHeight * 0.5f;
  contentArea->SetSize(glm::vec2(view.x, unitItemHeight * static_cast<float>(boardLength)));
  // These rows go without a take-away event, and none is placed again until CheckBorders or Focus
  // runs.
  for (auto& [rank, row] : allocatedItems)
    if (row) row->Destroy();
  allocatedItems.clear();
  for (auto& row : pool)
    if (row) row->Destroy();
  pool.clear();
  for (int i = 0; i < preload; ++i) AddPooledRow();
}

float BoardViewController::GetTargetLocalPosition(int rank) const {
  // With 200 rows of height 100, rank 1 gives 100 * (1 - 100.5) = -9950 and rank 200 gives 9950. A
  // row sits at the negated value, so the two cancel out when the content stands here.
  return unitItemHeight * (static_cast<float>(rank) - static_cast<float>(boardLength + 1) / 2.0f);
}

float BoardViewController::RowHeight(int rank) const { return -GetTargetLocalPosition(rank); }

int BoardViewController::ClampRank(int rank) const {
  // With five of 200 rows shown, ranks 1 and 2 centre rank 3, and ranks 198 to 200 centre rank
  // 198.
  const int half = displayedItemCount / 2;
  const int centre = (displayedItemCount + 1) / 2;
  if (rank <= half) return centre;
  if (rank >= boardLength - half) return boardLength + 1 - centre;
  return rank;
}

void BoardViewController::ComputeVisibleRanks() {
  if (!contentArea || unitItemHeight <= 0) {
    // 1 to 0 is an empty range, so CheckBorders takes every row away and places none.
    minIndexOverlapped = 1;
    maxIndexOverlapped = 0;
    return;
  }
  const float a = contentArea->anchoredPosition().y;
  const float h = contentArea->Size().y;
  // The limits are row centres in the content's coordinates. With the content centred on rank 10
  // (200 rows of 100, five shown), `a` is -9050 and the limits are 9350 and 8750, giving ceil(6.5)
  // = 7 and ceil(12.5) = 13.
  relativeViewAreaLimits[0] = viewAreaConstant - a;
  relativeViewAreaLimits[1] = -a - viewAreaConstant;
  minIndexOverlapped = std::max(static_cast<int>(std::ceil((h / 2 - relativeViewAreaLimits[0]) / unitItemHeight)), 1);
  maxIndexOverlapped =
      std::min(static_cast<int>(std::ceil((h / 2 - relativeViewAreaLimits[1]) / unitItemHeight)), boardLength);
}

void BoardViewController::CheckBorders() {
  ComputeVisibleRanks();
  // TakeAway erases from the map, so the ranks are gathered before the first removal. Removing
  // before placing lets the freed rows serve the new ranks in the same pass.
  std::vector<int> outside;
  for (const auto& [rank, row] : allocatedItems)
    if (rank < minIndexOverlapped || rank > maxIndexOverlapped) outside.push_back(rank);
  for (const int rank : outside) TakeAway(rank);
  for (int rank = minIndexOverlapped; rank <= maxIndexOverlapped; ++rank)
    if (!allocatedItems.contains(rank)) Place(rank);
}

void BoardViewController::Place(int rank) {
  if (pool.empty()) {
    // With the pool spent the rank stays empty; the next check tries again.
    if (limitWithPreloaded) return;
    AddPooledRow();
  }
  Ref<Node> row = pool.back();
  pool.pop_back();
  if (!row) return;
  row->SetParent(contentArea.Get(), false);
  row->SetLocalScale(glm::vec3(1));
  row->SetAnchoredPosition(glm::vec2(0, RowHeight(rank)));
  row->SetActive(true);
  allocatedItems[rank] = row;
  OnItemDisplayedInSlider.Raise(row.Get(), rank, true);
}

void BoardViewController::TakeAway(int rank) {
  const auto found = allocatedItems.find(rank);
  if (found == allocatedItems.end()) return;
  Ref<Node> row = found->second;
  allocatedItems.erase(found);
  if (!row) return;
  pool.push_back(row);
  row->SetActive(false);
  row->SetParent(cacheParent.Get(), false);
  OnItemDisplayedInSlider.Raise(row.Get(), rank, false);
}

void BoardViewController::AddPooledRow() {
  if (boardItemPrefab.empty() || !cacheParent) return;
  std::unique_ptr<Node> made = TemplateLibrary::Instance().Instantiate(scene(), boardItemPrefab);
  if (!made) return;
  made->SetName("New Board Item " + std::to_string(pool.size() + 1));
  made->SetActive(false);
  Node& row = cacheParent->Adopt(std::move(made));
  row.SetLocalScale(glm::vec3(1));
  row.SetLocalPosition(glm::vec3(0));
  pool.emplace_back(&row);
}

void BoardViewController::Focus(int rank, bool isFinalRank, float duration) {
  // Stopping the running glide keeps two routines from moving the content at once.
  focus_.Stop();
  focus_ = Run(FocusRoutine(rank, isFinalRank, duration));
}

Routine BoardViewController::FocusRoutine(int rank, bool isFinalRank, float duration) {
  if (!contentArea) co_return;
  const int clamped = ClampRank(rank);
  const glm::vec2 start = contentArea->anchoredPosition();
  const glm::vec2 target(start.x, GetTargetLocalPosition(clamped));
  // Every row is taken away, even one that stays in view, so listeners get a fresh placing event
  // for each rank shown.
  std::vector<int> shown;
  for (const auto& [r, row] : allocatedItems) shown.push_back(r);
  for (const int r : shown) TakeAway(r);
  if (duration <= 0) {
    contentArea->SetAnchoredPosition(target);
    CheckBorders();
  } else {
    // The glide is linear and capped at 1, so it ends on the target: frames of 0.2 s over 0.5 s
    // give 0.4, 0.8 and 1.
    float t = 0;
    float lerp = 0;
    while (lerp < 1) {
      co_await EndOfFrame();
      if (!contentArea) co_return;
      t += Clock().deltaTime;
      lerp = std::min(t / duration, 1.0f);
      contentArea->SetAnchoredPosition(start + (target - start) * lerp);
      CheckBorders();
    }
  }
  if (isFinalRank) OnSlidingComplete.Raise();
}

}  // namespace tessarel
