// The pooled scrolling list that shows the leaderboard by rank and glides to a rank.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Rank 1 sits at the top of a content rectangle `boardLength` rows high, scrolled inside `viewArea`. Only the rows
/// that overlap the view exist in the content, taken from a pool of `preload` rows made in advance; a listener fills
/// each row as it is placed (`OnItemDisplayedInSlider`). `Focus` moves the content so a rank stands at the view's
/// centre, at once or over a duration.
class BoardViewController final : public Component {
 public:
  static void Describe(Type<BoardViewController>& type);

  /// Recompute the layout values and the pool when the list comes to life.
  bool refresh = true;
  int preload = 6;
  bool limitWithPreloaded = true;
  int boardLength = 200;
  int displayedItemCount = 5;
  /// The row template.
  std::string boardItemPrefab;
  Ref<Node> viewArea;
  Ref<Node> contentArea;
  Ref<Node> cacheParent;
  float unitItemHeight = 0;
  float viewAreaConstant = 0;
  std::vector<Ref<Node>> pool;
  std::map<int, Ref<Node>> allocatedItems;

  /// A row was placed at a rank (true) or taken away (false).
  Event<Node*, int, bool> OnItemDisplayedInSlider;
  /// A focus marked final has ended.
  Event<> OnSlidingComplete;

  float relativeViewAreaLimits[2] = {0, 0};
  int minIndexOverlapped = 0;
  int maxIndexOverlapped = 0;

  /// Brings `rank` (clamped so the view stays on the board) to the view's centre over `duration` seconds.
  void Focus(int rank, bool isFinalRank, float duration);
  /// The content height that centres rank r.
  float GetTargetLocalPosition(int rank) const;
  /// The rank a focus on `rank` actually centres.
  int ClampRank(int rank) const;
  /// Places and takes away rows to match what the view overlaps.
  void CheckBorders();
  /// Recomputes the row height and the view constant from the view, sizes the content and fills the pool.
  void RefreshLayout();

 protected:
  void OnCreate() override;

 private:
  Routine FocusRoutine(int rank, bool isFinalRank, float duration);
  void ComputeVisibleRanks();
  void Place(int rank);
  void TakeAway(int rank);
  void AddPooledRow();
  float RowHeight(int rank) const;

  RoutineHandle focus_;
};

}  // namespace tessarel
