/*
 * Builds one callback per event in the constructor, each raising the matching event on the target,
 * and subscribes or unsubscribes that same set in Attach() and Detach(). Full-screen and
 * partial-screen ads share most events; the few that differ are chosen at compile time. The
 * callbacks capture the relay's own address, so a relay must stay where it is for as long as it is
 * attached to a source.
 */
#include "ads/applovin/event_relay.h"

#include <type_traits>

namespace tessarel::applovin {

template <class E>
EventRelay<E>::EventRelay(E& target, bool clicks)
    : target_(target),
      clicks_(clicks),
      failedToLoad_([this] {
        // Hooks are looked up when the event arrives, so an owner may set them after construction.
        // The test is needed because calling an empty std::function throws.
        if (beforeFailedToLoad) beforeFailedToLoad();
        target_.FailedToLoad.Raise();
      }),
      loaded_([this] {
        if (beforeLoaded) beforeLoaded();
        target_.Loaded.Raise();
      }),
      loadedStatusChanged_([this] { target_.LoadedStatusChanged.Raise(); }),
      shown_([this] { target_.Shown.Raise(); }),
      clicked_([this] { target_.Clicked.Raise(); }),
      data_([this](AdRecord ad) { target_.AdDataObtained.Raise(ad); }),
      revenue_([this](AdRecord ad, AdRevenueRecord revenue) { target_.RevenueDataObtained.Raise(ad, revenue); }),
      error_([this](AdRecord ad, AdErrorRecord error) { target_.ErrorDataObtained.Raise(ad, error); }) {
  // Each event struct is only used with its own members: the branch not taken is discarded for
  // that instantiation, and the callbacks belonging to it stay default-constructed.
  if constexpr (std::is_same_v<E, FullScreenEvents>) {
    failedToShow_ = Callback<>([this] { target_.FailedToShow.Raise(); });
    closed_ = Callback<bool>([this](bool watched) {
      if (beforeClosed) beforeClosed();
      target_.Closed.Raise(watched);
    });
  } else {
    hidden_ = Callback<>([this] { target_.Hidden.Raise(); });
    destroyed_ = Callback<>([this] { target_.Destroyed.Raise(); });
  }
}

template <class E>
void EventRelay<E>::Attach(E& source) {
  source.FailedToLoad.Add(failedToLoad_);
  source.Loaded.Add(loaded_);
  source.LoadedStatusChanged.Add(loadedStatusChanged_);
  source.Shown.Add(shown_);
  if (clicks_) source.Clicked.Add(clicked_);
  source.AdDataObtained.Add(data_);
  source.RevenueDataObtained.Add(revenue_);
  source.ErrorDataObtained.Add(error_);
  if constexpr (std::is_same_v<E, FullScreenEvents>) {
    source.FailedToShow.Add(failedToShow_);
    source.Closed.Add(closed_);
  } else {
    source.Hidden.Add(hidden_);
    source.Destroyed.Add(destroyed_);
  }
}

template <class E>
void EventRelay<E>::Detach(E& source) {
  source.FailedToLoad.Remove(failedToLoad_);
  source.Loaded.Remove(loaded_);
  source.LoadedStatusChanged.Remove(loadedStatusChanged_);
  source.Shown.Remove(shown_);
  // Removed whatever clicks_ says; with clicks off it was never added by Attach().
  source.Clicked.Remove(clicked_);
  source.AdDataObtained.Remove(data_);
  source.RevenueDataObtained.Remove(revenue_);
  source.ErrorDataObtained.Remove(error_);
  if constexpr (std::is_same_v<E, FullScreenEvents>) {
    source.FailedToShow.Remove(failedToShow_);
    source.Closed.Remove(closed_);
  } else {
    source.Hidden.Remove(hidden_);
    source.Destroyed.Remove(destroyed_);
  }
}

// The member definitions live in this source file, so a relay for another event type would need
// its own line here to link.
template class EventRelay<FullScreenEvents>;
template class EventRelay<PartialScreenEvents>;

}  // namespace tessarel::applovin
