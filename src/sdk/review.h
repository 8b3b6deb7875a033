// The store's in-app review flow: ask for the flow, then launch it; each step completes on a later frame.
#pragma once

#include <memory>
#include <string>

namespace tessarel::sdk {

enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow = 1, ErrorLaunchingFlow = 2, PlayStoreNotFound = 3 };

/// What the store hands back for one review: the ticket that launching needs.
struct ReviewInfo {
  std::string ticket;
};

/// A step of the flow in progress. The caller looks at it once a frame until `done`.
struct ReviewOperation {
  bool done = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  /// Set by a completed request that succeeded.
  ReviewInfo info;
};

/// The store's review flow. Main thread only.
class ReviewFlow {
 public:
  virtual ~ReviewFlow() = default;
  virtual std::shared_ptr<const ReviewOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

/// The one in use: the local stand-in unless one was set.
ReviewFlow& Review();
void SetReview(ReviewFlow* flow);

}  // namespace tessarel::sdk

#include "engine/scene/enum_names.h"

TESSAREL_ENUM_NAMES(tessarel::sdk::ReviewErrorCode, {tessarel::sdk::ReviewErrorCode::NoError, "NoError"},
                    {tessarel::sdk::ReviewErrorCode::ErrorRequestingFlow, "ErrorRequestingFlow"},
                    {tessarel::sdk::ReviewErrorCode::ErrorLaunchingFlow, "ErrorLaunchingFlow"},
                    {tessarel::sdk::ReviewErrorCode::PlayStoreNotFound, "PlayStoreNotFound"});
