// The review flow's stand-in: a desk has no store, so the flow shows nothing and answers as the settings say. Told to
// fail, a request answers ErrorRequestingFlow and a launch ErrorLaunchingFlow; told to stay silent, a step never
// completes.
#include <string>

#include "sdk/later.h"
#include "sdk/local/stand_in.h"
#include "sdk/review.h"

namespace tessarel::sdk {

namespace {

constexpr std::string_view kService = "review";

class LocalReview final : public ReviewFlow {
 public:
  std::shared_ptr<const ReviewOperation> RequestReviewFlow() override {
    local::Record(kService, "RequestReviewFlow");
    return Answer("RequestReviewFlow", ReviewErrorCode::ErrorRequestingFlow, "review-" + std::to_string(++count_));
  }

  std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override {
    local::Record(kService, "LaunchReviewFlow", {{"ticket", info.ticket}});
    return Answer("LaunchReviewFlow", ReviewErrorCode::ErrorLaunchingFlow, {});
  }

 private:
  std::shared_ptr<const ReviewOperation> Answer(std::string_view call, ReviewErrorCode failureCode,
                                                std::string ticket) {
    auto operation = std::make_shared<ReviewOperation>();
    local::AnswerLater(kService, call, [operation, failureCode, ticket = std::move(ticket)](const Failure& failure) {
      operation->error = failure ? failureCode : ReviewErrorCode::NoError;
      if (!failure) operation->info.ticket = ticket;
      operation->done = true;
    });
    return operation;
  }

  int count_ = 0;
};

ReviewFlow* installed = nullptr;

}  // namespace

ReviewFlow& Review() {
  static LocalReview local;
  return installed ? *installed : local;
}

void SetReview(ReviewFlow* flow) { installed = flow; }

}  // namespace tessarel::sdk
