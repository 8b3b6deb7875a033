// Passing one ad's events on as another's: the combined strategies and the multi-unit ads re-raise the events of the
// ads they drive. One relay per target; it can listen to several sources at once and stop listening to each.
#pragma once

#include <functional>

#include "ads/ad_contracts.h"

namespace tessarel::applovin {

/// Re-raises every event of a source on `target`, with the same arguments. Optional hooks run before a re-raise.
template <class TEvents>
class EventRelay {
 public:
  /// `clicks` false: the source's clicks are not passed on.
  explicit EventRelay(TEvents& target, bool clicks = true);

  void Attach(TEvents& source);
  void Detach(TEvents& source);

  std::function<void()> beforeFailedToLoad;
  std::function<void()> beforeLoaded;
  std::function<void()> beforeClosed;

 private:
  TEvents& target_;
  bool clicks_;
  Callback<> failedToLoad_, loaded_, loadedStatusChanged_, shown_, clicked_;
  Callback<AdRecord> data_;
  Callback<AdRecord, AdRevenueRecord> revenue_;
  Callback<AdRecord, AdErrorRecord> error_;
  Callback<> failedToShow_, hidden_, destroyed_;
  Callback<bool> closed_;
};

using FullScreenRelay = EventRelay<FullScreenEvents>;
using PartialScreenRelay = EventRelay<PartialScreenEvents>;

}  // namespace tessarel::applovin
