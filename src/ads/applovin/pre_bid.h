// The pre-bid step in front of a mediation load: a bid request of the configured size whose answer, a response or an
// error, goes to the mediation SDK as the unit's local extra parameter before the load that follows it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/applovin.h"

namespace tessarel::applovin {

/// A new banner request of `AmazonBannerSize`, or a video request of `AmazonVideoSize`, for `slot`.
std::shared_ptr<sdk::BidRequest> NewBannerBid(const std::string& slot);
std::shared_ptr<sdk::BidRequest> NewVideoBid(const std::string& slot);

/// Starts `request`. Its answer is handed to the SDK as the local extra parameter "amazon_ad_response" or
/// "amazon_ad_error" of `unit`, where the answer arrives (any thread); then `next` runs, right there when `direct`,
/// else queued on the main thread.
void StartBid(sdk::BidRequest& request, sdk::AdKind kind, const std::string& unit, std::function<void()> next,
              bool direct);

}  // namespace tessarel::applovin
