/*
 * Exercises a keyed value model through a small subclass whose values are set and read by string
 * key. Callbacks subscribed to a key hear it only while the model is bound. The shared callback
 * writes what it hears into a list, prefixed to tell a catch-up call from a change, so one
 * comparison checks the number, order and kind of notifications. Refused calls are checked through
 * the log lines that the core fixture captures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/models/base_model.h"

namespace tessarel {
namespace {

using testing::CoreTest;

class SubButtonModel final : public BaseModel {
 protected:
  // Count is seeded with an int, which fixes how it can be read back: asking for it as bool or
  // long throws.
  void Initialize() override {
    Set("ShortInfo", std::string());
    Set("Count", 0);
    Set("IsRwEnabled", false);
  }
};

class BaseModelTest : public CoreTest {
 protected:
  std::unique_ptr<SubButtonModel> model = BaseModel::Create<SubButtonModel>();
  std::vector<std::string> heard;
  // Kept as a member so that the same callback object can be passed to Subscribe and later to
  // Unsubscribe. It reads the value as int, so it suits int keys only.
  BaseModel::ModelCallback count{[this](bool initial, const ModelValue& value) {
    heard.push_back(std::string(initial ? "init " : "change ") + std::to_string(value.As<int>()));
  }};
};

TEST_F(BaseModelTest, CreationRunsTheModelsOwnInitialize) {
  EXPECT_EQ(model->Get<int>("Count"), 0);
  EXPECT_EQ(model->Get<std::string>("ShortInfo"), "");
  EXPECT_FALSE(model->isBound());
}

TEST_F(BaseModelTest, CallbacksHearOnlyWhileBoundAndCatchUpOnBind) {
  model->Subscribe("Count", count);
  model->Set("Count", 1);
  model->Set("Count", 2);
  EXPECT_TRUE(heard.empty());
  model->Bind();
  // The repeated Bind must not deliver again, or heard would hold "init 2" twice.
  model->Bind();
  EXPECT_EQ(heard, std::vector<std::string>{"init 2"}) << "only the latest value, once";
  // Setting the value it already holds is no change, so only the 3 adds an entry and the size
  // stops at 2.
  model->Set("Count", 2);
  model->Set("Count", 3);
  EXPECT_EQ(heard.back(), "change 3");
  EXPECT_EQ(heard.size(), 2u);
  model->Unbind();
  model->Unbind();
  model->Set("Count", 4);
  EXPECT_EQ(heard.size(), 2u);
  model->Bind();
  EXPECT_EQ(heard.back(), "init 4");
}

TEST_F(BaseModelTest, SubscribingWhileBoundCallsAtOnceAndDuplicatesCount) {
  model->Bind();
  model->Subscribe("Count", count);
  model->Subscribe("Count", count);
  EXPECT_EQ(heard, (std::vector<std::string>{"init 0", "init 0"}));
  // Both recordings hear the change: two entries from subscribing plus two from this Set make 4.
  // After one Unsubscribe, each Set adds a single entry.
  model->Set("Count", 5);
  EXPECT_EQ(heard.size(), 4u);
  model->Unsubscribe("Count", count);
  model->Set("Count", 6);
  EXPECT_EQ(heard.size(), 5u) << "one recording is left";
  model->Unsubscribe("Count", BaseModel::ModelCallback([](bool, const ModelValue&) {}));
  model->Set("Count", 7);
  EXPECT_EQ(heard.size(), 6u) << "another callback is not this one";
}

TEST_F(BaseModelTest, NewKeysNotifyNobodyAndUnknownKeysAreRefused) {
  model->Bind();
  model->Subscribe("Badge", count);
  EXPECT_EQ(Messages().back(), "Cannot subscribe, Badge does not exist.");
  model->Set("Badge", 1);
  EXPECT_TRUE(heard.empty()) << "a subscription to a key that did not exist was not recorded";
  model->Subscribe("Badge", count);
  EXPECT_EQ(heard, std::vector<std::string>{"init 1"});

  model->Unsubscribe("Missing", count);
  EXPECT_EQ(Messages().back(), "Cannot unsubscribe, Missing does not exist.");
  // Count exists, so this refusal can only be about the empty callback. It is the third error
  // after Badge and Missing.
  model->Subscribe("Count", BaseModel::ModelCallback());
  EXPECT_EQ(Messages().back(), "Callback cannot be null.");
  EXPECT_EQ(Count(LogSeverity::Error), 3);
}

TEST_F(BaseModelTest, ReadingAValueAsAnotherKindFails) {
  EXPECT_THROW(model->Get<bool>("Count"), ModelCastError);
  EXPECT_THROW(model->Get<long>("Count"), ModelCastError);
  EXPECT_THROW(model->Get("Nothing"), std::out_of_range);
  // A null can be read as a pointer kind and gives nullptr, but reading it as int throws an error
  // of its own, distinct from the wrong-kind one.
  model->Set("Owner", nullptr);
  EXPECT_THROW(model->Get<int>("Owner"), ModelNullError);
  EXPECT_EQ(model->Get<std::shared_ptr<std::string>>("Owner"), nullptr);
}

TEST_F(BaseModelTest, ObjectsCompareByValueAndListsByIdentity) {
  int changes = 0;
  model->Set("Name", std::make_shared<std::string>("Ostrel"));
  model->Set("Levels", std::make_shared<std::vector<int>>(std::vector<int>{1}));
  model->Bind();
  // Subscribing while bound calls back at once with initial set, so only calls with initial false
  // are added to the tally.
  model->Subscribe("Name", {[&](bool initial, const ModelValue&) { changes += !initial; }});
  model->Subscribe("Levels", {[&](bool initial, const ModelValue&) { changes += !initial; }});
  // A new pointer to equal text is not a change, while the new list below, also equal in content,
  // is one.
  model->Set("Name", std::make_shared<std::string>("Ostrel"));
  EXPECT_EQ(changes, 0);
  model->Set("Levels", std::make_shared<std::vector<int>>(std::vector<int>{1}));
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace tessarel
