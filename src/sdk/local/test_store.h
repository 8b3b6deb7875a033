// The local test store: a purchasing library that sells on a desk. It keeps its own ledger in the data folder, asks
// the player on a sheet of its own that says no money is charged, and can be told how each purchase ends.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "sdk/store.h"

namespace tessarel {
class Scene;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace tessarel

namespace tessarel::sdk::local {

/// Sells the products that `answers: store: catalogue` of the stand-ins' settings lists (title, description, price,
/// currency); a registered product it does not list is unknown to it. A purchase shows the sheet unless
/// `answers: store: outcome` says how it ends: buy, cancel, decline, pending (deferred, then delivered), interrupt
/// (fails with no store code, then is delivered) or unavailable. A paid purchase is written to the ledger
/// (`DIR/store.json`) before it is delivered and is finished only when the game answers Complete, so one that was paid
/// and not finished (the game was killed) is delivered again at the next start. Owned non-consumables and
/// subscriptions are restored from the ledger; `renewOnStart: true` renews every owned subscription at start. Answers
/// come on later frames.
class TestStore final : public PurchasingLibrary {
 public:
  static TestStore& Instance();

  StoreKind ConfiguredStore() const override { return StoreKind::GooglePlay; }
  void Initialize(StoreListener& listener, const std::vector<ProductDefinition>& products) override;
  std::optional<StoreProduct> Product(const std::string& id) const override;
  void InitiatePurchase(const std::string& id) override;
  void RestoreTransactions(std::function<void(bool, const std::string&)> done) override;
  int LastStoreErrorCode() const override { return lastErrorCode_; }
  std::string StoreErrorName(int code) const override;

  /// Where the ledger is kept (empty: in memory only) and where the sheet is shown.
  void Attach(Scene* scene, const std::filesystem::path& folder);
  /// The sheet's answer.
  void Answer(const std::string& id, bool buy);

  /// Owned non-consumables and subscriptions, by product id.
  const std::map<std::string, std::string>& owned() const { return owned_; }

 private:
  struct Transaction {
    std::string id;
    std::string receipt;
    std::string transactionId;
  };

  void Pay(const std::string& id);
  void Deliver(const Transaction& transaction);
  void Fail(const std::string& id, StoreFailureReason reason, int code);
  StoreProduct Described(const std::string& id) const;
  void ShowSheet(const std::string& id);
  void Load();
  /// Writes the ledger; false (logged) when the disk refused.
  bool Save() const;

  StoreListener* listener_ = nullptr;
  Scene* scene_ = nullptr;
  std::filesystem::path file_;
  /// A damaged ledger that could not be moved aside: it is never written over, so every payment is refused.
  bool stuck_ = false;
  std::map<std::string, StoreProduct> products_;
  std::map<std::string, std::string> owned_;
  std::vector<Transaction> unfinished_;
  int transactions_ = 0;
  int lastErrorCode_ = 0;
  bool busy_ = false;
};

/// The test store's purchase sheet: what is bought, its price, that no money is charged, Buy and Cancel.
class TestStoreSheet final : public Component {
 public:
  static void Describe(Type<TestStoreSheet>& type);
  void Show(const std::string& productId, const StoreProduct& product);
  void Buy() { Close(true); }
  void Cancel() { Close(false); }

  Ref<ui::Label> title, price;
  Ref<ui::Button> buyButton, cancelButton;

 protected:
  void OnCreate() override;

 private:
  void Close(bool buy);
  std::string productId_;
  bool answered_ = false;
};

}  // namespace tessarel::sdk::local
