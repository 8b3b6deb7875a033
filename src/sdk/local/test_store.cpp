/*
 * Sells products against a JSON ledger and reports to the game's listener through callbacks posted
 * with Later. A purchase goes from InitiatePurchase, by way of the sheet or a configured outcome,
 * to Pay, which saves the transaction as unfinished, and then to Deliver, which hands it to the
 * listener and moves it out of the unfinished list once it is accepted. Attach loads the ledger
 * and Initialize supplies the listener and the products, so both come before purchases. The sheet
 * component sends its one answer back through TestStore::Answer.
 */
#include "sdk/local/test_store.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_io.h"
#include "engine/templates/template_library.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "sdk/later.h"
#include "sdk/local/stand_in.h"

namespace tessarel::sdk {

namespace {
// Not owned here; while it is null, Store() falls back to the test store.
PurchasingLibrary* installed = nullptr;
constexpr std::string_view kService = "store";
constexpr const char* kSheetTemplate = "sdk/test-store-sheet";

std::string Outcome() { return Settings::Answer(kService, "outcome").value_or("sheet"); }

/// The delay the settings give a store call, and whether it answers at all.
std::optional<double> DelayOf(std::string_view call) {
  const Behaviour behaviour = local::BehaviourOf(kService, call);
  if (behaviour.silent) return std::nullopt;
  return behaviour.delay;
}
}  // namespace

PurchasingLibrary& Store() { return installed ? *installed : local::TestStore::Instance(); }
void SetStore(PurchasingLibrary* library) { installed = library; }

}  // namespace tessarel::sdk

namespace tessarel::sdk::local {

TESSAREL_REGISTER(TestStoreSheet);

TestStore& TestStore::Instance() {
  static TestStore store;
  return store;
}

// Replaces the ledger state held in memory with that of the new folder, but leaves the listener
// and products alone. The scene is kept as a raw pointer and used whenever a sheet is shown.
void TestStore::Attach(Scene* scene, const std::filesystem::path& folder) {
  scene_ = scene;
  file_ = folder.empty() ? std::filesystem::path() : folder / "store.json";
  Load();
}

void TestStore::Load() {
  // Cleared before the file check, so a folder without a ledger starts empty instead of inheriting
  // the previous one's purchases.
  owned_.clear();
  unfinished_.clear();
  transactions_ = 0;
  stuck_ = false;
  if (file_.empty() || !std::filesystem::exists(file_)) return;
  try {
    const auto json = nlohmann::json::parse(std::ifstream(file_));
    transactions_ = json.value("transactions", 0);
    // Held in a named variable because value() returns a temporary and items() only refers to the
    // object it walks.
    const nlohmann::json owned = json.value("owned", nlohmann::json::object());
    for (const auto& [id, receipt] : owned.items()) owned_[id] = receipt.get<std::string>();
    const nlohmann::json unfinished = json.value("unfinished", nlohmann::json::array());
    for (const auto& entry : unfinished)
      unfinished_.push_back({entry.value("id", ""), entry.value("receipt", ""), entry.value("transactionId", "")});
  } catch (const std::exception& error) {
    // The ledger is the store's own record of what was paid; a damaged one is kept aside, never overwritten.
    const auto aside = file_.string() + ".damaged";
    std::error_code failure;
    std::filesystem::rename(file_, aside, failure);
    if (failure) {
      stuck_ = true;
      Log(LogSeverity::Error, fmt::format("The test store's ledger could not be read ({}) nor moved aside ({}); "
                                          "it is kept as it is and nothing can be bought",
                                          error.what(), failure.message()));
    } else {
      Log(LogSeverity::Error,
          fmt::format("The test store's ledger could not be read ({}); it was moved to {}", error.what(), aside));
    }
  }
}

bool TestStore::Save() const {
  // With no file there is nothing to write, and reporting success lets Pay go on in memory.
  if (file_.empty()) return true;
  if (stuck_) {
    Log(LogSeverity::Error, "The test store cannot write its ledger: " + file_.string() + " is damaged and kept");
    return false;
  }
  nlohmann::ordered_json owned = nlohmann::ordered_json::object();
  for (const auto& [id, receipt] : owned_) owned[id] = receipt;
  nlohmann::ordered_json unfinished = nlohmann::ordered_json::array();
  for (const auto& t : unfinished_)
    unfinished.push_back({{"id", t.id}, {"receipt", t.receipt}, {"transactionId", t.transactionId}});
  const nlohmann::ordered_json json{{"transactions", transactions_}, {"owned", owned}, {"unfinished", unfinished}};
  std::string error;
  if (WriteFileAtomically(file_, json.dump(2), &error)) return true;
  Log(LogSeverity::Error, "The test store cannot write its ledger: " + error);
  return false;
}

// Rebuilds the product table at once but answers later. The listener is kept by pointer, so it
// must outlive every callback posted from here on.
void TestStore::Initialize(StoreListener& listener, const std::vector<ProductDefinition>& products) {
  Record(kService, "Initialize", {{"products", products.size()}});
  listener_ = &listener;
  products_.clear();
  // Stays an empty map when the setting is absent or does not parse, which leaves every product
  // unlisted.
  nlohmann::json catalogue = nlohmann::json::object();
  if (const auto text = Settings::Answer(kService, "catalogue")) {
    try {
      catalogue = nlohmann::json::parse(*text);
    } catch (const std::exception& error) {
      Log(LogSeverity::Error, std::string("store.catalogue is not a map: ") + error.what());
    }
  }
  for (const auto& definition : products) {
    StoreProduct product;
    product.id = definition.id;
    product.type = definition.type;
    if (catalogue.contains(definition.id)) {
      const auto& entry = catalogue[definition.id];
      product.title = entry.value("title", definition.id);
      product.description = entry.value("description", "");
      product.price = entry.value("price", 0.0);
      product.isoCurrencyCode = entry.value("currency", "USD");
      // A price of 1.5 with no currency given becomes "1.50 USD".
      product.priceText = fmt::format("{:.2f} {}", product.price, product.isoCurrencyCode);
      product.availableToPurchase = true;
    }
    // Unlisted products are stored too, so Product() finds them, but they are left out of the list
    // given to OnInitialized.
    products_[definition.id] = product;
  }
  const Behaviour behaviour = BehaviourOf(kService, "Initialize");
  if (behaviour.silent) return;
  Later::Post(behaviour.delay, [this, failure = behaviour.fail] {
    if (failure) {
      listener_->OnInitializeFailed(StoreInitializationFailure::PurchasingUnavailable, *failure);
      return;
    }
    std::vector<StoreProduct> known;
    for (const auto& [id, product] : products_)
      if (product.availableToPurchase) known.push_back(product);
    listener_->OnInitialized(known);
    // What was paid and not finished, and renewals, come on their own once the game listens.
    const auto pending = unfinished_;
    // Walks a copy because Deliver erases accepted transactions from unfinished_.
    for (const auto& transaction : pending) Deliver(transaction);
    if (Settings::Answer(kService, "renewOnStart").value_or("false") == "true") {
      // Walking owned_ itself works here: Deliver only assigns a new receipt to a key that already
      // exists, which leaves map iterators valid.
      for (const auto& [id, receipt] : owned_) {
        if (Described(id).type != StoreProductType::Subscription) continue;
        ++transactions_;
        Transaction renewal{id, fmt::format("test-receipt-{}", transactions_), fmt::format("T{}", transactions_)};
        unfinished_.push_back(renewal);
        Save();
        Deliver(renewal);
      }
    }
  });
}

std::optional<StoreProduct> TestStore::Product(const std::string& id) const {
  const auto found = products_.find(id);
  if (found == products_.end()) return std::nullopt;
  return found->second;
}

// A ledger can name a product that was not registered in this run; callers then still get a
// product carrying its id.
StoreProduct TestStore::Described(const std::string& id) const {
  const auto found = products_.find(id);
  if (found != products_.end()) return found->second;
  StoreProduct unknown;
  unknown.id = id;
  return unknown;
}

void TestStore::InitiatePurchase(const std::string& id) {
  Record(kService, "InitiatePurchase", {{"id", id}});
  const StoreProduct product = Described(id);
  if (!product.availableToPurchase) {
    // Posted rather than called directly, so the listener does not hear the failure from inside
    // its own InitiatePurchase call.
    Later::Post(0, [this, id] { Fail(id, StoreFailureReason::ProductUnavailable, 1); });
    return;
  }
  const std::string outcome = Outcome();
  const auto delay = DelayOf("InitiatePurchase");
  // Checked before the outcome, so a silent store does not even show the sheet.
  if (!delay) return;
  if (outcome == "sheet") {
    // The delay is not spent here; Answer applies it after the player has chosen.
    ShowSheet(id);
  } else if (outcome == "buy") {
    Later::Post(*delay, [this, id] { Pay(id); });
  } else if (outcome == "cancel") {
    Later::Post(*delay, [this, id] { Fail(id, StoreFailureReason::UserCancelled, 2); });
  } else if (outcome == "decline") {
    Later::Post(*delay, [this, id] { Fail(id, StoreFailureReason::PaymentDeclined, 3); });
  } else if (outcome == "unavailable") {
    Later::Post(*delay, [this, id] { Fail(id, StoreFailureReason::PurchasingUnavailable, 4); });
  } else if (outcome == "pending") {
    Later::Post(*delay, [this, id] {
      if (listener_) listener_->OnPurchaseDeferred(Described(id));
    });
    // Counted from the same moment as the deferral: with a delay of 0.5 the deferral is posted for
    // 0.5 and the payment for 3.5.
    Later::Post(*delay + 3, [this, id] { Pay(id); });
  } else if (outcome == "interrupt") {
    // The payment went through but the answer was lost: a failure without a store code, then the delivery.
    Later::Post(*delay, [this, id] { Fail(id, StoreFailureReason::Unknown, 0); });
    Later::Post(*delay + 2, [this, id] { Pay(id); });
  } else {
    Log(LogSeverity::Warning, "Unknown store.outcome \"" + outcome + "\"; the sheet decides");
    ShowSheet(id);
  }
}

// Records the transaction as unfinished and saves it before delivery, so the ledger already holds
// it if the game stops inside the listener.
void TestStore::Pay(const std::string& id) {
  // The counter makes both names unique: from 4 it goes to 5, giving "test-receipt-5" and "T5".
  ++transactions_;
  Transaction transaction{id, fmt::format("test-receipt-{}", transactions_), fmt::format("T{}", transactions_)};
  unfinished_.push_back(transaction);
  // A payment the ledger cannot keep is not taken: after a kill the store would not know to deliver it.
  if (!Save()) {
    // Undoes both changes, so memory matches the ledger on disk and the next payment takes the
    // same number again.
    unfinished_.pop_back();
    --transactions_;
    Fail(id, StoreFailureReason::PurchasingUnavailable, 4);
    return;
  }
  Deliver(transaction);
}

// Without a listener the transaction stays in unfinished_ and is handed over after the next
// successful Initialize.
void TestStore::Deliver(const Transaction& transaction) {
  if (!listener_) return;
  StoreProduct product = Described(transaction.id);
  product.receipt = transaction.receipt;
  product.transactionId = transaction.transactionId;
  // The game has not finished with it, so a paid transaction keeps its place in unfinished_ and in
  // the ledger.
  if (listener_->ProcessPurchase(product) == ProcessResult::Pending) return;
  // Matches by transaction id because one product can have several unfinished purchases. A
  // restored transaction carries a new id that is not in the list, so nothing is erased for it.
  std::erase_if(unfinished_, [&](const Transaction& t) { return t.transactionId == transaction.transactionId; });
  // A finished consumable leaves no entry and can't be restored; for other types a newer receipt
  // replaces the old one.
  if (product.type != StoreProductType::Consumable) owned_[product.id] = transaction.receipt;
  Save();
}

void TestStore::Fail(const std::string& id, StoreFailureReason reason, int code) {
  // Set before the callback, so the listener can read LastStoreErrorCode() while it handles the
  // failure.
  lastErrorCode_ = code;
  if (listener_) listener_->OnPurchaseFailed(Described(id), reason);
}

void TestStore::RestoreTransactions(std::function<void(bool, const std::string&)> done) {
  Record(kService, "RestoreTransactions");
  const auto delay = DelayOf("RestoreTransactions");
  if (!delay) return;
  Later::Post(*delay, [this, done = std::move(done)] {
    // Looked up when the answer runs, not when the restore was asked for, unlike the delay.
    if (const auto failure = BehaviourOf(kService, "RestoreTransactions").fail) {
      if (done) done(false, *failure);
      return;
    }
    // Copied because Deliver writes to owned_ during the walk.
    const auto owned = owned_;
    for (const auto& [id, receipt] : owned) {
      // Each restored product keeps its stored receipt but gets a new transaction id.
      ++transactions_;
      Deliver({id, receipt, fmt::format("T{}", transactions_)});
    }
    if (done) done(true, "");
  });
}

// Names the codes that this store passes to Fail; any other number is spelled out, so 7 gives
// "Code7".
std::string TestStore::StoreErrorName(int code) const {
  switch (code) {
    case 0:
      return "Unknown";
    case 1:
      return "ProductUnavailable";
    case 2:
      return "UserCancelled";
    case 3:
      return "PaymentDeclined";
    case 4:
      return "BillingUnavailable";
    default:
      return fmt::format("Code{}", code);
  }
}

void TestStore::ShowSheet(const std::string& id) {
  // One sheet at a time: busy_ is set when a sheet is shown and cleared by Answer. A second
  // request meanwhile fails and leaves the open sheet alone.
  if (busy_ || !scene_) {
    Later::Post(0, [this, id] { Fail(id, StoreFailureReason::ExistingPurchasePending, 1); });
    return;
  }
  try {
    std::unique_ptr<Node> sheet = TemplateLibrary::Instance().Instantiate(*scene_, kSheetTemplate);
    // A root of its own over the logical screen, as every root screen is: world units are its points, origin at the
    // bottom left.
    Node& root = scene_->CreateRoot("[TestStoreSheet]");
    root.MakeRect();
    root.SetSizeDelta({1080, 1920});
    // Half of 1080 by 1920, the centre of the screen when the origin is at the bottom left.
    root.SetLocalPosition({540, 960, 0});
    Node& shown = root.Adopt(std::move(sheet));
    if (auto* view = shown.GetInChildren<TestStoreSheet>(true)) {
      // Set only once the sheet component is found, so a template that fails to load does not
      // block later purchases.
      busy_ = true;
      view->Show(id, Described(id));
      return;
    }
    shown.Destroy();
  } catch (const std::exception& error) {
    LogException("TestStore", error);
  }
  // Reached when the template threw or held no TestStoreSheet; the purchase still ends with a
  // failure instead of leaving the game waiting.
  Later::Post(0, [this, id] { Fail(id, StoreFailureReason::PurchasingUnavailable, 4); });
}

void TestStore::Answer(const std::string& id, bool buy) {
  busy_ = false;
  Record(kService, "SheetAnswer", {{"id", id}, {"buy", buy}});
  // The sheet was already shown, so if the settings now say silent the answer still goes out, with
  // no delay.
  const double delay = DelayOf("InitiatePurchase").value_or(0);
  if (buy)
    Later::Post(delay, [this, id] { Pay(id); });
  else
    Later::Post(delay, [this, id] { Fail(id, StoreFailureReason::UserCancelled, 2); });
}

void TestStoreSheet::Describe(Type<TestStoreSheet>& type) {
  type.Field("title", &TestStoreSheet::title);
  type.Field("price", &TestStoreSheet::price);
  type.Field("buyButton", &TestStoreSheet::buyButton);
  type.Field("cancelButton", &TestStoreSheet::cancelButton);
  type.Operation("Buy", &TestStoreSheet::Buy);
  type.Operation("Cancel", &TestStoreSheet::Cancel);
}

// Either button may be missing from the template; both lead to Close through Buy or Cancel.
void TestStoreSheet::OnCreate() {
  if (buyButton) buyButton->clicked.Add(this, &TestStoreSheet::Buy);
  if (cancelButton) cancelButton->clicked.Add(this, &TestStoreSheet::Cancel);
}

void TestStoreSheet::Show(const std::string& productId, const StoreProduct& product) {
  productId_ = productId;
  // Falls back to the product id, so the sheet still says what is being bought when the title is
  // empty.
  if (title) title->SetText(product.title.empty() ? productId : product.title);
  if (price) price->SetText(product.priceText);
}

void TestStoreSheet::Close(bool buy) {
  // Only the first click counts; a second one would post another payment or failure for the same
  // purchase.
  if (answered_) return;
  answered_ = true;
  // Must come before Destroy, since productId_ belongs to this component; Answer copies the id
  // into the work it posts.
  TestStore::Instance().Answer(productId_, buy);
  // The sheet is its own root.
  Node* top = &node();
  while (top->parent()) top = top->parent();
  // Destroys from the topmost node, so the root that ShowSheet created goes along with the sheet.
  top->Destroy();
}

}  // namespace tessarel::sdk::local
