// The realtime-database mirrors over a database the test drives by hand: it fires the events and sees every write.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "profile/cloud/realtime_mirrors.h"

namespace tessarel {
namespace {

// The paths given to the listen calls are ignored, so each fired event reaches each listener still
// registered, whatever it asked for. Two mirrors alive in one test therefore both hear an event.
// Listener ids and pushed keys come from the same counter.
class HandDrivenDatabase final : public sdk::IRealtimeDatabase {
 public:
  std::int64_t ListenValue(const std::string&, Listener listener) override { return Listen(std::move(listener)); }
  std::int64_t ListenChildren(const std::string&, Listener listener) override { return Listen(std::move(listener)); }
  void StopListening(std::int64_t id) override { listeners.erase(id); }
  sdk::Task<sdk::Done> SetRawJson(const std::string& path, const std::string& rawJson) override {
    // The write is recorded when it is asked for, not when its task ends, so writeDelay postpones
    // only the moment the caller may go on.
    writes.push_back(path + " = " + rawJson);
    return sdk::Task<sdk::Done>::Succeed({}, writeDelay);
  }
  std::string PushKey(const std::string&) override { return "key-" + std::to_string(++next); }

  void Fire(const sdk::RealtimeEvent& event) {
    // Loop over a copy: a listener may start or stop listening while it is being called, and
    // erasing its own entry from the map under iteration would leave the loop with an invalid
    // iterator.
    const auto current = listeners;
    for (const auto& [id, listener] : current) listener(event);
  }
  static sdk::RealtimeEvent Child(sdk::RealtimeEvent::Kind kind, std::string key, std::string json = "null") {
    return {kind, std::move(key), std::move(json), std::nullopt};
  }

  std::map<std::int64_t, Listener> listeners;
  std::vector<std::string> writes;
  double writeDelay = 0;

 private:
  std::int64_t Listen(Listener listener) {
    listeners[++next] = std::move(listener);
    return next;
  }
  std::int64_t next = 0;
};

class RealtimeMirrorsTest : public testing::CoreTest {
 protected:
  RealtimeMirrorsTest() {
    sdk::CloudServices::Set services;
    // Member initialisers run before this body, so the database already exists here. The services
    // are installed before a test body builds its first mirror.
    services.realtime = database;
    sdk::CloudServices::Install(services);
  }
  ~RealtimeMirrorsTest() override { sdk::CloudServices::Uninstall(); }

  std::shared_ptr<HandDrivenDatabase> database = std::make_shared<HandDrivenDatabase>();
};

using Kind = sdk::RealtimeEvent::Kind;

TEST_F(RealtimeMirrorsTest, AStructKeepsTheLastCopyUntilAppliedAndADatabaseErrorEndsTheWait) {
  DBStruct<UserModel> mirror("Users/player-1");
  bool loaded = false;
  auto wait = [&]() -> Routine {
    co_await mirror.WaitForDBLoad();
    loaded = true;
  };
  scene.routines().Start(wait());
  Frames(3);
  EXPECT_FALSE(loaded) << "no copy yet";

  UserModel remote("player-1");
  remote.Coin = 90;
  database->Fire({Kind::Value, {}, remote.ToJson(), std::nullopt});
  Frames(1);
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(mirror.areChangesPending());
  // The pending copy stays apart from data until ApplyRemoteChanges, so game code never sees its
  // model swapped in the middle of a frame.
  EXPECT_EQ(mirror.data, nullptr) << "received, not applied";
  mirror.ApplyRemoteChanges();
  ASSERT_NE(mirror.data, nullptr);
  EXPECT_EQ(mirror.data->Coin, 90);

  DBStruct<UserModel> refused("Users/player-2");
  bool ended = false;
  auto waitRefused = [&]() -> Routine {
    co_await refused.WaitForDBLoad();
    ended = true;
  };
  scene.routines().Start(waitRefused());
  // Fire ignores paths, so this event is not aimed at player-2 alone. That is why the log check
  // below names the path.
  database->Fire({Kind::Value, {}, "null", std::string("Permission denied")});
  Frames(2);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(refused.HasErrors());
  // Applying after an error has nothing to take over: no copy ever arrived for this mirror, so
  // data is still null.
  refused.ApplyRemoteChanges();
  EXPECT_EQ(refused.data, nullptr) << "an error leaves the copy untouched";
  EXPECT_EQ(LinesWith("database error on struct [Users/player-2]").size(), 1u);
}

TEST_F(RealtimeMirrorsTest, ATableAppliesRemoteRowsAndPushesOnlyDirtyOnes) {
  DBTable<UserModel> table("Scores");
  UserModel a("a");
  UserModel b("b");
  b.Coin = 7;
  database->Fire(HandDrivenDatabase::Child(Kind::ChildAdded, "a", a.ToJson()));
  database->Fire(HandDrivenDatabase::Child(Kind::ChildAdded, "b", b.ToJson()));
  // Row b is added, removed and added again before one apply. The last event has to win: a removal
  // that outlived the second add would leave one row instead of two.
  database->Fire(HandDrivenDatabase::Child(Kind::ChildRemoved, "b"));
  database->Fire(HandDrivenDatabase::Child(Kind::ChildAdded, "b", b.ToJson()));  // back before the apply
  EXPECT_TRUE(table.Rows().empty()) << "nothing applied yet";
  table.ApplyRemoteChanges();
  ASSERT_EQ(table.Rows().size(), 2u);
  EXPECT_EQ(table["b"]->data.Coin, 7);

  table.PushData();  // rows made by the apply are dirty
  EXPECT_EQ(database->writes.size(), 2u);
  // The first push cleared the dirty marks, so this one adds no write. Marking only row a
  // afterwards brings the total from 2 to 3, and the last write goes to the table path plus the
  // row key.
  table.PushData();
  EXPECT_EQ(database->writes.size(), 2u) << "nothing changed, nothing written";
  table["a"]->isDirty = true;
  table.PushData();
  ASSERT_EQ(database->writes.size(), 3u);
  EXPECT_TRUE(database->writes.back().starts_with("Scores/a = {\"UserId\":\"a\""));
}

TEST_F(RealtimeMirrorsTest, EventsDuringAClearAreDroppedAndErrorsLeaveTheTableOpen) {
  DBTable<UserModel> table("Scores");
  database->Fire(HandDrivenDatabase::Child(Kind::ChildAdded, "a", UserModel("a").ToJson()));
  table.ApplyRemoteChanges();
  // The delay keeps the clear's write open, so the event for "late" arrives while the clear is
  // still running.
  database->writeDelay = 1;
  scene.routines().Start(table.Clear());
  database->Fire(HandDrivenDatabase::Child(Kind::ChildAdded, "late", UserModel("late").ToJson()));
  Frames(12);
  // A clear is a single null written at the table's own path, not one write for each row.
  EXPECT_EQ(database->writes, (std::vector<std::string>{"Scores = null"}));
  table.ApplyRemoteChanges();
  EXPECT_TRUE(table.Rows().empty()) << "cleared, and the event during the clear was dropped";

  // The event with the error carries a key, yet makes no row: of "x" and "c" only "c" is counted
  // below.
  database->Fire({Kind::ChildAdded, "x", "null", std::string("Permission denied")});
  database->Fire(HandDrivenDatabase::Child(Kind::ChildAdded, "c", UserModel("c").ToJson()));
  table.ApplyRemoteChanges();
  EXPECT_EQ(table.Rows().size(), 1u) << "the error event released the clear lock";
}

}  // namespace
}  // namespace tessarel
