// The events every back end of the purchase module raises, held once for all of them.
#pragma once

#include "commerce/purchasing/purchase_records.h"

namespace tessarel {

/// A back end derives from this in place of IPurchasingService and raises the events through the members.
class PurchasingServiceEvents : public IPurchasingService {
 public:
  Multicast<bool>& BusyStateChanged() override { return busyStateChanged_; }
  Multicast<const PurchaseInfo&, bool, bool>& Purchased() override { return purchased_; }
  Multicast<const IapProduct*, PurchaseFailReason, bool>& Failed() override { return failed_; }
  Multicast<>& RestoreSuccess() override { return restoreSuccess_; }
  Multicast<>& RestoreFailed() override { return restoreFailed_; }

 protected:
  ~PurchasingServiceEvents() = default;

  Multicast<bool> busyStateChanged_;
  Multicast<const PurchaseInfo&, bool, bool> purchased_;
  Multicast<const IapProduct*, PurchaseFailReason, bool> failed_;
  Multicast<> restoreSuccess_;
  Multicast<> restoreFailed_;
};

}  // namespace tessarel
