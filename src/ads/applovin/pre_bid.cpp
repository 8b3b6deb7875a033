/*
 * Sizes bid requests from the configuration and chains a mediation load behind the bid's answer. A
 * response and an error take the same path, so a failed bid still leads to the load.
 */
#include "ads/applovin/pre_bid.h"

#include "ads/applovin/applovin_mediation_service.h"
#include "core/services/main_thread_dispatcher.h"

namespace tessarel::applovin {

namespace {

// A missing side reads as 0 instead of past the end: a list of {320} gives 320 by 0.
int SizeAt(const std::vector<std::int32_t>& size, std::size_t index) { return index < size.size() ? size[index] : 0; }

}  // namespace

std::shared_ptr<sdk::BidRequest> NewBannerBid(const std::string& slot) {
  const auto& size = ApplovinMediationService::Config().AmazonBannerSize;
  return sdk::Amazon::Get().NewBannerRequest(SizeAt(size, 0), SizeAt(size, 1), slot);
}

std::shared_ptr<sdk::BidRequest> NewVideoBid(const std::string& slot) {
  const auto& size = ApplovinMediationService::Config().AmazonVideoSize;
  return sdk::Amazon::Get().NewVideoRequest(SizeAt(size, 0), SizeAt(size, 1), slot);
}

void StartBid(sdk::BidRequest& request, sdk::AdKind kind, const std::string& unit, std::function<void()> next,
              bool direct) {
  // Holds its values by copy, since the answer may come after StartBid has returned.
  const auto answer = [kind, unit, next = std::move(next), direct](const char* key, sdk::NativeObject object) {
    // Set before `next`, so the load finds the parameter in place.
    sdk::Applovin::Get().SetLocalExtraParameter(kind, unit, key, std::move(object));
    if (direct)
      next();
    else
      MainThreadDispatcher::Enqueue(next);
  };
  request.Load(
      [answer](sdk::NativeObject response) {
        answer(ApplovinMediationService::AMAZON_AD_RESPONSE, std::move(response));
      },
      [answer](sdk::NativeObject error) { answer(ApplovinMediationService::AMAZON_AD_ERROR, std::move(error)); });
}

}  // namespace tessarel::applovin
